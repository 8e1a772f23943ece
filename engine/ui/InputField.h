#pragma once
// InputField: an editable line of text. Pressing it selects it and starts
// editing; typed text (the engine's text input) and edit keys then change it at
// the caret. Characters the content type does not accept and characters past
// the limit are dropped. Editing ends on Return (single line), Escape (which
// puts back the text editing started with) or selecting something else.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    enum class LineType { SingleLine, MultiLine };
    enum class EditKey { Backspace, Delete, Return, Escape, Left, Right, Home, End };

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (filtered by content type and limit) and tells onValueChanged.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Characters at most (code points); 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t) { lineType_ = t; }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // The caret, in characters from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    // Types text at the caret as the keyboard would.
    void AppendText(std::string_view typed);
    void ProcessKey(EditKey key);

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    // Reads the engine's typed text and edit keys while focused.
    void Update() override;

    static void Reflect(TypeBuilder<InputField>& t);

private:
    // The character to insert for `c` at `caret` of `text` (`length` characters long), or 0 when refused.
    char32_t Validate(const std::string& text, int length, int caret, char32_t c) const;
    static void Insert(std::string& text, int caret, char32_t c);
    std::string Filtered(std::string_view text) const;
    void Changed(bool notify);
    void UpdateLabel();
    int length() const { return Length(text_); }
    static int Length(const std::string& text);
    static size_t ByteOffset(const std::string& text, int characterIndex);

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;

    bool focused_ = false;
    int caret_ = 0;
    std::string originalText_;  // what Escape returns to
};

}  // namespace engine
