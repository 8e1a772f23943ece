/*
 * Takes a dialog window through its life on a small canvas: keys are looked up in a localization
 * table, typed out letter by letter and advanced by taps. A tap during typing completes the line;
 * a tap after it shows the next line or, when none is left, closes the window and resolves the
 * dialog's promise. The fixture builds the localization service first, then the window with its
 * label, typing effect and marker, and the tests step frames between the taps.
 */
#include "game/ui/video/DialogScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundIds.h"
#include "game/flow/DialogSystem.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

namespace {

// A closed dialog window on a canvas: a label typed at 60 letters a second and a "more" marker.
class DialogScreenTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        table.ParseText(
            "Key,English,Russian\n"
            "tut_1,Throw the knife,Брось нож\n"
            "tut_2,Stick it in the wood,Воткни его\n"
            "tut_3,Well done,Молодец\n");
        testing_support::ServicesScene services("Services");
        auto* manager = services.Add<LocalizationManager>();
        manager->localeFile = &table;
        manager->languages = {{LocalizationLanguageKey::English, {}}, {LocalizationLanguageKey::Russian, {}}};
        // Comes after the manager's table and languages are set, so the manager wakes with both in
        // place.
        services.Wake();

        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();

        auto* go = engine::GameObject::Create("DialogScreen");
        // Left inactive by the whole set-up: the window starts closed and StartDialog opens it.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>()->SetParent(canvasObject->transform(), false);
        window = go->AddComponent<DialogScreen>();

        auto* labelObject = engine::GameObject::Create("Label");
        labelObject->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);
        labelObject->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
        text = labelObject->AddComponent<engine::Text>();
        label = labelObject->AddComponent<UITextLocalization>();
        // Lets the tests compare the label with the table's text as it is written.
        label->toUpperCase = false;
        typing = labelObject->AddComponent<TypeWritterTextEffect>();
        typing->lettersPerSecond = 60;

        indicator = engine::GameObject::Create("Next");
        indicator->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);

        window->dialogLabel = label;
        window->typeWritterEffect = typing;
        window->nextDialogIndicator = indicator;
        // Drops the audio calls recorded while the scene was built.
        engine::AudioEngine::ClearRecord();
    }

    static DialogData Lines(std::vector<std::string> keys) {
        DialogData data;
        // The phrases are optional and must be given a value before the loop can push into them. A
        // plain DialogData{} leaves them unset, which is the case of a dialog without phrases.
        data.phrases.emplace();
        for (auto& key : keys) data.phrases->push_back(PhraseData{key});
        return data;
    }
    // Calls the window's click handler directly, so neither a raycast nor a pointer position plays
    // a part.
    void Tap() {
        engine::PointerEventData e;
        window->OnPointerClick(e);
    }
    // The longest line, "Stick it in the wood", has 20 letters and takes a third of a second at 60
    // letters a second. Forty frames of 1/60 s are twice that.
    void TypeAll() { Frames(40); }
    uint32_t DialogState() const { return engine::AudioEngine::GetState(SoundIds::STATES::DIALOG_STATE::GROUP); }

    // The manager holds a pointer to this table, so it lives in the fixture and not in SetUp.
    LocaleScriptableObject table;
    DialogScreen* window = nullptr;
    engine::Text* text = nullptr;
    UITextLocalization* label = nullptr;
    TypeWritterTextEffect* typing = nullptr;
    engine::GameObject* indicator = nullptr;
};

TEST_F(DialogScreenTest, AThreeLineDialogNeedsThreeTapsAfterTypingAndShowsTheMarkerWhileLinesFollow) {
    // StartDialog opens the window and shows the first line within the call, so the checks below
    // need no frame.
    engine::Promise<void> done = window->StartDialog(Lines({"tut_1", "tut_2", "tut_3"}));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(DialogState(), SoundIds::STATES::DIALOG_STATE::STATE::DIALOG_IN);
    EXPECT_EQ(text->text(), "Throw the knife");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Dialog screen tut_1"));
    EXPECT_TRUE(typing->IsPlaying());
    EXPECT_TRUE(indicator->activeSelf());

    TypeAll();
    Tap();
    EXPECT_EQ(text->text(), "Stick it in the wood");
    EXPECT_TRUE(indicator->activeSelf());
    TypeAll();
    Tap();
    EXPECT_EQ(text->text(), "Well done");
    EXPECT_FALSE(indicator->activeSelf()) << "the last line";
    TypeAll();
    // The end of typing does not end the dialog; the last line waits for its own tap.
    EXPECT_TRUE(done.IsPending());
    Tap();
    EXPECT_TRUE(done.IsResolved()) << "the third tap finds no fourth line";
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(DialogState(), SoundIds::STATES::DIALOG_STATE::STATE::DIALOG_OUT);
}

TEST_F(DialogScreenTest, ATapWhileTypingOnlyCompletesTheLine) {
    window->StartDialog(Lines({"tut_1", "tut_2"}));
    // Three frames draw about 3 of the line's 15 letters, so the tap lands in the middle of
    // typing.
    Frames(3);
    ASSERT_TRUE(typing->IsPlaying());
    EXPECT_LT(typing->DrawnLetters(), typing->LetterCount());
    Tap();
    EXPECT_FALSE(typing->IsPlaying());
    EXPECT_EQ(typing->DrawnLetters(), typing->LetterCount());
    EXPECT_EQ(text->text(), "Throw the knife") << "still the first line";
    Tap();
    EXPECT_EQ(text->text(), "Stick it in the wood");
}

TEST_F(DialogScreenTest, ADialogWithoutPhrasesKeepsThePreviousTextAndClosesOnTheFirstTap) {
    // A complete dialog first, so that the label holds a known text when the empty one starts.
    window->StartDialog(Lines({"tut_3"}));
    TypeAll();
    Tap();
    engine::Promise<void> empty = window->StartDialog(DialogData{});
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(text->text(), "Well done");
    // Nothing is being typed, so the tap goes straight to looking for a next line, finds none and
    // closes.
    Tap();
    EXPECT_TRUE(empty.IsResolved());
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(DialogScreenTest, ANewDialogEndsTheOneShowingAndStartsFromItsFirstLine) {
    engine::Promise<void> first = window->StartDialog(Lines({"tut_1", "tut_2"}));
    // No tap or frame separates the two calls: the second StartDialog itself resolves the first
    // promise, and the new dialog begins at its own line and not at tut_2.
    engine::Promise<void> second = window->StartDialog(Lines({"tut_3"}));
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(text->text(), "Well done");
}

TEST_F(DialogScreenTest, StopDialogThroughTheServiceEndsTheWaitingPromise) {
    DialogSystem dialogs;
    dialogs.SetDialogProcessor(window);
    // Counted and not just flagged, so that a second raise would fail the test.
    int ended = 0;
    dialogs.DialogEnded.Subscribe([&] { ++ended; });
    engine::Promise<void> done = dialogs.StartDialog(Lines({"tut_1", "tut_2"}));
    EXPECT_TRUE(window->IsOpened());
    // The second line has not been shown yet; stopping early still resolves the promise and does
    // not reject it.
    dialogs.StopDialog();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(DialogScreenTest, NextPhrasesAdvanceEvenPastTheEnd) {
    EXPECT_FALSE(window->ShowNextPhrase()) << "no dialog yet";
    EXPECT_EQ(window->GetNextPhrase(), nullptr);
    window->StartDialog(Lines({"tut_1"}));
    // StartDialog has already taken the single line, so nothing follows it.
    EXPECT_EQ(window->GetNextPhrase(), nullptr);
    EXPECT_FALSE(window->ShowNextPhrase());
}

}  // namespace
