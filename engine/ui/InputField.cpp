/*
 * Edits a line or block of text from keyboard input and mirrors it into a label and a placeholder.
 * While focused, Update feeds typed characters to AppendText and editing keys to ProcessKey; both
 * change text_ and caret_ and then call Changed, which refreshes the label before raising
 * onValueChanged. Typed and assigned text alike passes through Validate one character at a time.
 * The caret counts characters while the string holds UTF-8 bytes, so edits go through ByteOffset.
 * Focus starts in ActivateInputField and ends in DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

struct KeyBinding {
    KeyCode key;
    InputField::EditKey edit;
};

// Keys pressed in the same frame are handled in this order.
constexpr KeyBinding kKeys[] = {
    {KeyCode::Backspace, InputField::EditKey::Backspace}, {KeyCode::Delete, InputField::EditKey::Delete},
    {KeyCode::Return, InputField::EditKey::Return},       {KeyCode::Escape, InputField::EditKey::Escape},
    {KeyCode::LeftArrow, InputField::EditKey::Left},      {KeyCode::RightArrow, InputField::EditKey::Right},
    {KeyCode::Home, InputField::EditKey::Home},           {KeyCode::End, InputField::EditKey::End},
};

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Base<Selectable>()
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("contentType", &InputField::contentType_)
        .Field("lineType", &InputField::lineType_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_);
}
REFLECT_TYPE(InputField);

// DecodeUtf8 moves i past one whole character, so n counts characters and not bytes.
int InputField::Length(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++n) RichText::DecodeUtf8(text, i);
    return n;
}

// For a two-byte letter followed by a digit, index 1 gives byte 2. An index past the end gives the
// size of the text.
size_t InputField::ByteOffset(const std::string& text, int characterIndex) {
    size_t i = 0;
    for (int n = 0; n < characterIndex && i < text.size(); ++n) RichText::DecodeUtf8(text, i);
    return i;
}

// Returns the character to insert, which may differ from the one given, or 0 to refuse it. Callers
// must insert the returned value.
char32_t InputField::Validate(const std::string& text, int length, int caret, char32_t c) const {
    if (c == U'\r') c = U'\n';
    if (c == U'\n') return lineType_ == LineType::MultiLine && contentType_ == ContentType::Standard ? c : 0;
    if (c < 0x20 || c == 0x7F) return 0;
    if (characterLimit_ > 0 && length >= characterLimit_) return 0;
    // A minus is accepted only at the very start, and only if the text does not already begin with
    // one.
    bool minusHere = caret == 0 && (text.empty() || text[0] != '-');
    switch (contentType_) {
    case ContentType::Standard:
        return c;
    case ContentType::IntegerNumber:
        return IsDigit(c) || (c == U'-' && minusHere) ? c : 0;
    case ContentType::DecimalNumber:
        // A comma counts as the decimal point, so typing 1,5 gives 1.5; a second separator is
        // refused.
        if (c == U',') c = U'.';
        if (c == U'.') return text.find('.') == std::string::npos ? c : 0;
        return IsDigit(c) || (c == U'-' && minusHere) ? c : 0;
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsLetter(c) ? c : 0;
    }
    return 0;
}

void InputField::Insert(std::string& text, int caret, char32_t c) {
    std::string bytes;
    RichText::AppendUtf8(c, bytes);
    text.insert(ByteOffset(text, caret), bytes);
}

// The text as typing it into an empty field would leave it.
std::string InputField::Filtered(std::string_view text) const {
    std::string out;
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        // The text built so far is passed as the context, so the limit, the minus and the single
        // decimal point are judged as in typing.
        if (char32_t c = Validate(out, n, n, RichText::DecodeUtf8(text, i))) {
            Insert(out, n, c);
            ++n;
        }
    }
    return out;
}

void InputField::SetText(std::string_view text) {
    // Filtering into a new string first also allows text to be a view of text_ itself, as when the
    // limit or content type changes.
    std::string filtered = Filtered(text);
    if (filtered == text_) return;
    text_ = std::move(filtered);
    // The old caret could lie beyond the end of the new text.
    caret_ = length();
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Filtered(text);
    caret_ = length();
    Changed(false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Applies the new limit to the present text; listeners hear of it only if something was cut.
    SetText(text_);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    SetText(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

// Clamping here lets the arrow keys step past either end without checks of their own.
void InputField::SetCaretPosition(int position) { caret_ = position < 0 ? 0 : (position > length() ? length() : position); }

void InputField::AppendText(std::string_view typed) {
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        char32_t raw = RichText::DecodeUtf8(typed, i);
        if ((raw == U'\n' || raw == U'\r') && lineType_ == LineType::SingleLine) {
            // Reports pending characters before the edit ends, so that onValueChanged comes ahead
            // of onEndEdit.
            if (changed) Changed(true);
            changed = false;
            DeactivateInputField();
            continue;
        }
        // Validation sees the text with the characters already inserted from this same input, and
        // Changed is raised once for the run.
        if (char32_t c = Validate(text_, length(), caret_, raw)) {
            Insert(text_, caret_++, c);
            changed = true;
        }
    }
    if (changed) Changed(true);
}

void InputField::ProcessKey(EditKey key) {
    switch (key) {
    case EditKey::Backspace:
        if (caret_ == 0) return;
        // Removes all the bytes of the character before the caret, which may be several, so that
        // no broken UTF-8 is left.
        text_.erase(ByteOffset(text_, caret_ - 1), ByteOffset(text_, caret_) - ByteOffset(text_, caret_ - 1));
        --caret_;
        Changed(true);
        return;
    case EditKey::Delete:
        // The caret stays put, as the following text moves up to it.
        if (caret_ >= length()) return;
        text_.erase(ByteOffset(text_, caret_), ByteOffset(text_, caret_ + 1) - ByteOffset(text_, caret_));
        Changed(true);
        return;
    case EditKey::Return:
        if (lineType_ == LineType::MultiLine) AppendText("\n");
        else DeactivateInputField();
        return;
    case EditKey::Escape:
        // Restores the text saved on activation before ending the edit, so onEndEdit delivers the
        // restored text.
        if (text_ != originalText_) {
            text_ = originalText_;
            caret_ = length();
            Changed(true);
        }
        DeactivateInputField();
        return;
    case EditKey::Left: SetCaretPosition(caret_ - 1); return;
    case EditKey::Right: SetCaretPosition(caret_ + 1); return;
    case EditKey::Home: SetCaretPosition(0); return;
    case EditKey::End: SetCaretPosition(length()); return;
    }
}

void InputField::Changed(bool notify) {
    UpdateLabel();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // A second call while focused must not replace originalText_, or Escape would return to a
    // half-edited text.
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
    caret_ = length();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes: should deselecting lead back here through OnDeselect,
    // the check above returns and onEndEdit is raised once.
    focused_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsPrimary(e) || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Covers the case without an event system; if selecting has already activated the field, this
    // call does nothing.
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The reflected field can fill text_ without going through SetText, so the rules are applied
    // here, without raising onValueChanged.
    text_ = Filtered(text_);
    UpdateLabel();
}

void InputField::OnDisable() {
    // A field disabled while being edited still raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!Input::inputString().empty()) AppendText(Input::inputString());
    for (const auto& binding : kKeys) {
        // Typed text or an earlier key may have ended the edit, and the remaining keys must then
        // not alter the text.
        if (!focused_) break;
        if (Input::GetKeyDown(binding.key)) ProcessKey(binding.edit);
    }
}

}  // namespace engine
