/*
 * Checks how an InputField filters text, moves its caret, gains and loses focus, and reports
 * changes. The fixture builds a box image carrying the field, with one text for the content and
 * one for the hint, and records both events in vectors. Most tests call the field directly, which
 * works without focus; taps go through the event system, and one test sends keys through the
 * engine's input queue, where a frame must run before the field sees them.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"

namespace ui_test {
namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = MakeEventSystem();
        canvas = MakeCanvas();
        Image* box = MakeImage("Field", T(canvas), {400, 300}, {200, 40});
        field = box->gameObject()->AddComponent<InputField>();
        label = MakeBox("Label", box->rectTransform(), {100, 20}, {200, 40})->gameObject()->AddComponent<Text>();
        // Both texts cover the box, so they are kept out of raycasts and the box image is what a
        // tap hits.
        label->SetRaycastTarget(false);
        placeholder = MakeBox("Hint", box->rectTransform(), {100, 20}, {200, 40})->gameObject()->AddComponent<Text>();
        placeholder->SetText("Name...");
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        // The handlers capture the fixture and only append, so a test can check how many events
        // came as well as their text.
        field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
    }

    // Press and release at one point. The box spans x 300..500 and y 280..320, so (400, 300) hits
    // it and (50, 50) misses.
    void Tap(Vector2 at) {
        events->ProcessPointer(0, PointerPhase::Began, at);
        events->ProcessPointer(0, PointerPhase::Ended, at);
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

// A limit of 0 means no limit. The typed text also goes into the case name, so cases that share
// type and limit stay apart.
struct TypingCase {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* result;
};

class InputFieldTyping : public InputFieldTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InputFieldTyping, KeepsOnlyWhatTheContentTypeAndLimitAllow) {
    field->SetContentType(GetParam().type);
    field->SetCharacterLimit(GetParam().limit);
    field->AppendText(GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().result);
    // The label must show the filtered text as well, not just the field hold it.
    EXPECT_EQ(label->text(), GetParam().result);
}

// A minus counts only at the front, so "-12a3-4" gives "-1234". A second decimal point is dropped
// and a comma becomes a point. With limit 3 the two-byte e acute counts once, leaving three
// characters in four bytes. Standard text still loses the tab and the control character.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldTyping,
    ::testing::Values(TypingCase{InputField::ContentType::Standard, 0, "hello world", "hello world"},
                      TypingCase{InputField::ContentType::Standard, 5, "hello world", "hello"},
                      TypingCase{InputField::ContentType::Standard, 3, "h\xC3\xA9llo",
                                 "h\xC3\xA9l"},  // characters, not bytes
                      TypingCase{InputField::ContentType::Standard, 0, "a\tb\x01", "ab"},
                      TypingCase{InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
                      TypingCase{InputField::ContentType::DecimalNumber, 0, "3.14.15", "3.1415"},
                      TypingCase{InputField::ContentType::DecimalNumber, 0, ",5", ".5"},
                      TypingCase{InputField::ContentType::Alphanumeric, 0, "ab c_9!", "abc9"}),
    [](const auto& info) {
        return testing_support::CaseName("type", static_cast<int>(info.param.type), "limit", info.param.limit,
                                         info.param.typed);
    });

TEST_F(InputFieldTest, TypingRaisesOneChangePerBatchAndHidesThePlaceholder) {
    EXPECT_TRUE(placeholder->enabled());
    field->AppendText("abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(placeholder->enabled());
    field->AppendText("###");  // nothing refused here: standard text
    // Changing the type filters the text already there: "abc###" loses its three signs.
    field->SetContentType(InputField::ContentType::Alphanumeric);
    EXPECT_EQ(field->text(), "abc");
}

// The caret starts after "abcd" at 4. Left makes it 3, so Backspace takes the c and leaves it at
// 2. Home and Delete take the a, X goes in at 0, and End with Backspace removes the d, which
// leaves the caret at 2.
TEST_F(InputFieldTest, EditKeysWorkAtTheCaret) {
    field->AppendText("abcd");
    field->ProcessKey(InputField::EditKey::Left);
    field->ProcessKey(InputField::EditKey::Backspace);
    EXPECT_EQ(field->text(), "abd");
    field->ProcessKey(InputField::EditKey::Home);
    field->ProcessKey(InputField::EditKey::Delete);
    EXPECT_EQ(field->text(), "bd");
    field->AppendText("X");
    EXPECT_EQ(field->text(), "Xbd");
    field->ProcessKey(InputField::EditKey::End);
    field->ProcessKey(InputField::EditKey::Backspace);
    EXPECT_EQ(field->text(), "Xb");
    EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(InputFieldTest, PressingItStartsEditingAndPressingElsewhereEndsIt) {
    Tap({400, 300});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    field->AppendText("Ann");
    // A press outside the field takes the focus away and reports the text once.
    Tap({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
}

TEST_F(InputFieldTest, ReturnEndsASingleLineAndEscapeRestoresTheText) {
    field->SetText("start");
    Tap({400, 300});
    // The tap lands in the middle of the box, yet typing continues at the end of "start".
    field->AppendText("ed");
    field->ProcessKey(InputField::EditKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"started"}));

    // Focusing again makes "started" the text to go back to, so Escape drops only the "!!!" of
    // this edit.
    Tap({400, 300});
    field->AppendText("!!!");
    field->ProcessKey(InputField::EditKey::Escape);
    EXPECT_EQ(field->text(), "started");
    EXPECT_EQ(ends.back(), "started");
}

TEST_F(InputFieldTest, TheFocusedFieldReadsTheEngineKeyboard) {
    Tap({400, 300});
    InputEvent typed;
    typed.type = InputEventType::Text;
    typed.text = "hi";
    Input::QueueEvent(typed);
    Frame();
    EXPECT_EQ(field->text(), "hi");

    // One key press removes one character, from "hi" to "h".
    Input::QueueEvent(InputEvent::Key(InputEventType::KeyDown, KeyCode::Backspace));
    Frame();
    EXPECT_EQ(field->text(), "h");
    // Backspace is let go before Return goes down, so it is not still held in the frame that ends
    // the edit.
    Input::QueueEvent(InputEvent::Key(InputEventType::KeyUp, KeyCode::Backspace));
    Input::QueueEvent(InputEvent::Key(InputEventType::KeyDown, KeyCode::Return));
    Frame();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, SetTextIsFilteredToo) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The letters go, and so does the minus, because it comes after digits: "12ab-3" gives "123".
    field->SetText("12ab-3");
    EXPECT_EQ(field->text(), "123");
}

}  // namespace
}  // namespace ui_test
