/*
 * Checks the dialog flow: StartDialog raises the start event, asks the registered window to show
 * the phrases and returns a promise that settles when the window closes. The end event follows in
 * each outcome tested: closing, rejection and no window at all. A fake window keeps its promise
 * open to the tests, so they decide how the dialog finishes.
 */
#include "game/flow/DialogSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

class FakeDialogProcessor : public engine::Object, public IDialogProcessor {
public:
    // The returned promise shares its state with the member, so resolving or rejecting the member
    // later settles what the dialog system received. A missing phrase list is recorded as 0.
    engine::Promise<void> StartDialog(const DialogData& dialogData) override {
        shown.push_back(dialogData.phrases ? dialogData.phrases->size() : 0);
        return window;
    }
    void StopDialog() override { window.Resolve(); }

    engine::Promise<void> window;
    std::vector<size_t> shown;
};

DialogData Lines(std::vector<std::string> keys) {
    DialogData data;
    // The phrase list is optional and absent by default, so it must be created before keys are
    // added.
    data.phrases.emplace();
    for (auto& key : keys) data.phrases->push_back(PhraseData{key});
    return data;
}

class DialogSystemTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Notes how many dialogs the window has been shown so far, so started:0 proves the event
        // came before the window was asked.
        dialogs.DialogStarted.Subscribe([this] { events.push_back("started:" + std::to_string(window.shown.size())); });
        dialogs.DialogEnded.Subscribe([this] { events.push_back("ended"); });
    }

    FakeDialogProcessor window;
    DialogSystem dialogs;
    std::vector<std::string> events;
};

// A missing list and an index outside the list, here 2 or -1, are answered with null or false.
TEST(DialogDataTest, PhrasesByIndexWithinTheListOnly) {
    DialogData none;
    EXPECT_EQ(none.GetPhraseByIndex(0), nullptr);
    EXPECT_FALSE(none.HavePhraseArIndex(0));
    DialogData two = Lines({"a", "b"});
    ASSERT_NE(two.GetPhraseByIndex(1), nullptr);
    EXPECT_EQ(two.GetPhraseByIndex(1)->phrase, "b");
    EXPECT_FALSE(two.HavePhraseArIndex(2));
    EXPECT_FALSE(two.HavePhraseArIndex(-1));
}

TEST_F(DialogSystemTest, TheWindowShowsTheDialogAndItsCloseEndsIt) {
    dialogs.SetDialogProcessor(&window);
    engine::Promise<void> done = dialogs.StartDialog(Lines({"tut_1", "tut_2"}));
    EXPECT_EQ(window.shown, (std::vector<size_t>{2}));
    EXPECT_EQ(dialogs.CurrentDialog().phrases->at(0).phrase, "tut_1");
    EXPECT_EQ(events, (std::vector<std::string>{"started:0"})) << "started before the window is asked";
    EXPECT_TRUE(done.IsPending());
    dialogs.StopDialog();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(events, (std::vector<std::string>{"started:0", "ended"}));
}

TEST_F(DialogSystemTest, ARejectedDialogStillEnds) {
    dialogs.SetDialogProcessor(&window);
    engine::Promise<void> done = dialogs.StartDialog(Lines({"tut_1"}));
    done.Catch([](const engine::Error&) {});
    window.window.Reject(engine::Error("gone"));
    EXPECT_TRUE(done.IsRejected());
    EXPECT_EQ(events.back(), "ended");
}

TEST_F(DialogSystemTest, WithoutAWindowTheDialogIsRejectedAndStillEnds) {
    engine::Promise<void> done = dialogs.StartDialog(Lines({"tut_1"}));
    done.Catch([](const engine::Error&) {});
    EXPECT_TRUE(done.IsRejected());
    EXPECT_EQ(events, (std::vector<std::string>{"started:0", "ended"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[DialogSystem] no dialog processor"));
    dialogs.StopDialog();  // nothing to stop
}

}  // namespace
