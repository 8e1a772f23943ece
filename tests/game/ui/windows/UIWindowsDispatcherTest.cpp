/*
 * Exercises the dispatcher that opens and closes windows, keeps them in a stack and tracks which
 * one has the focus. Plain windows complete an open or close within the call, while SlowWindow
 * holds both back until the test finishes them, which makes the states in between visible. The
 * stack is compared as text, oldest entry first, each written as the object's name and "--":
 * "A--B--" means B was stacked after A. Focus and stack are separate state and can disagree, which
 * several tests pin down.
 */
#include "game/ui/windows/UIWindowsDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/ui/windows/UIWindow.h"
#include "tests/support/TestWorld.h"

namespace {

// A window whose open and close complete only when the test says so, as a tween window's do at
// the end of its tween.
class SlowWindow : public UIWindow {
public:
    // Activates the object but leaves the open promises unresolved, so IsOpened is already true
    // while the dispatcher still waits. Calling the base Open would complete everything at once.
    // Initialize comes before the activation, the same order a plain window keeps.
    void Open() override {
        Initialize();
        ActivateForOpen();
        opening = true;
    }
    // Only notes the request; the object stays active until FinishClose.
    void Close() override { closing = true; }
    // The second half of Open. Whatever waits on the open promise runs inside this call, so a test
    // can check the effects straight after it.
    void FinishOpen() {
        opening = false;
        ResolveOpenPromises();
    }
    void FinishClose() {
        closing = false;
        // The base class is named explicitly, because an unqualified Close would reach the
        // override above and merely set the flag again.
        UIWindow::Close();
    }
    bool opening = false;
    // Lets a test see that a close has been asked for but has not happened yet.
    bool closing = false;

    static void Reflect(engine::TypeBuilder<SlowWindow>& t) { t.Base<UIWindow>(); }
};

}  // namespace

REFLECT_TYPE(SlowWindow);

namespace {

class UIWindowsDispatcherTest : public testing_support::TestWorld {
protected:
    // Returns a closed window: the object is made inactive before the component is added. The type
    // is set before the dispatcher sees the window, since it decides whether opening replaces the
    // focused window or lies over it.
    template <class W = UIWindow>
    W* MakeWindow(const std::string& name, UIWindowType type = UIWindowType::Default) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        W* window = go->AddComponent<W>();
        window->type = type;
        return window;
    }
    // The stack as LogWindowsStack writes it.
    std::string Stack() {
        // Emptying the log first leaves the stack line as its only entry. Any other count is
        // returned as text such as "<0 lines>", so the comparison fails with a readable message.
        // Earlier log lines are lost, so a test that needs them has to read them before calling
        // this.
        log.Clear();
        dispatcher.LogWindowsStack();
        const auto entries = log.entries();
        return entries.size() == 1 ? entries[0].message : "<" + std::to_string(entries.size()) + " lines>";
    }

    UIWindowsDispatcher dispatcher{true};
};

TEST_F(UIWindowsDispatcherTest, ADefaultWindowReplacesTheFocusedOneOnlyOnceItIsOpen) {
    UIWindow* a = MakeWindow("A");
    auto* b = MakeWindow<SlowWindow>("B");
    dispatcher.OpenWindow(a);

    // Returns while B is still opening. The focus moves to B at once, but A is closed only when
    // FinishOpen resolves B's promise.
    engine::Promise<> opened = dispatcher.OpenWindow(b);
    EXPECT_TRUE(b->IsOpened());
    EXPECT_TRUE(a->IsOpened()) << "A stays open while B opens";
    EXPECT_EQ(dispatcher.FocusWindow(), b);

    b->FinishOpen();
    EXPECT_FALSE(a->IsOpened());
    EXPECT_TRUE(opened.IsResolved());
    EXPECT_EQ(Stack(), "A--B--") << "the replaced window stays in the history";
}

TEST_F(UIWindowsDispatcherTest, TheOpenResolvesOnceTheReplacedWindowHasClosed) {
    auto* a = MakeWindow<SlowWindow>("A");
    UIWindow* b = MakeWindow("B");
    dispatcher.OpenWindow(a);
    // A's own opening is finished first, so the only thing left unfinished below is its close.
    a->FinishOpen();

    engine::Promise<> opened = dispatcher.OpenWindow(b);
    EXPECT_TRUE(a->closing);
    // B is a plain window and has opened within the call; A's requested but unfinished close is
    // what keeps the promise pending.
    EXPECT_TRUE(opened.IsPending());
    a->FinishClose();
    EXPECT_TRUE(opened.IsResolved());
}

TEST_F(UIWindowsDispatcherTest, AnOverlayClosesNothingAndGivesTheFocusBackWhenItCloses) {
    UIWindow* a = MakeWindow("A");
    UIWindow* overlay = MakeWindow("Overlay", UIWindowType::Overlay);
    dispatcher.OpenWindow(a);
    dispatcher.OpenWindow(overlay);
    EXPECT_TRUE(a->IsOpened());
    EXPECT_EQ(dispatcher.FocusWindow(), overlay);

    // The overlay's entry is removed and the focus falls back to A, which stayed open all along.
    dispatcher.CloseWindow(overlay);
    EXPECT_FALSE(overlay->IsOpened());
    EXPECT_EQ(dispatcher.FocusWindow(), a);
    EXPECT_EQ(Stack(), "A--");
}

TEST_F(UIWindowsDispatcherTest, ClosingADefaultWindowLeavesTheFocusOnIt) {
    UIWindow* a = MakeWindow("A");
    dispatcher.OpenWindow(a);
    // Unlike an overlay, a default window keeps the focus after its entry has left the stack, so
    // FocusWindow can name a window that is closed.
    dispatcher.CloseWindow(a);
    EXPECT_EQ(dispatcher.FocusWindow(), a);
    EXPECT_EQ(Stack(), "");
}

TEST_F(UIWindowsDispatcherTest, ClosingTheOnlyOverlayLeavesNoFocus) {
    UIWindow* overlay = MakeWindow("Overlay", UIWindowType::Overlay);
    dispatcher.OpenWindow(overlay);
    // No window lies under the overlay, so the focus becomes null instead of staying on the closed
    // window.
    dispatcher.CloseWindow(overlay);
    EXPECT_EQ(dispatcher.FocusWindow(), nullptr);
}

TEST_F(UIWindowsDispatcherTest, OpeningTheFocusedWindowAgainReopensItWithoutTouchingTheStack) {
    UIWindow* a = MakeWindow("A");
    int opens = 0;
    a->Opened.Subscribe([&](UIWindow*) { ++opens; });
    dispatcher.OpenWindow(a);
    // A has the focus already, so no second "A--" is stacked, yet Open runs again and the event
    // count goes from 1 to 2.
    engine::Promise<> again = dispatcher.OpenWindow(a);
    EXPECT_TRUE(again.IsResolved());
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(Stack(), "A--");
}

TEST_F(UIWindowsDispatcherTest, BackClosesTheLastWindowAndOpensTheOneBeforeItAgain) {
    UIWindow* a = MakeWindow("A");
    UIWindow* b = MakeWindow("B");
    dispatcher.OpenWindow(a);
    dispatcher.OpenWindow(b);

    // Starts from the stack A, B with the focus on B. Closing B removes its entry but leaves the
    // focus on it, so opening A counts as opening a different window and appends it: A, then A, A.
    engine::Promise<> back = dispatcher.CloseCurrentOpenPrevious();
    EXPECT_TRUE(back.IsResolved());
    EXPECT_FALSE(b->IsOpened());
    EXPECT_TRUE(a->IsOpened());
    EXPECT_EQ(dispatcher.FocusWindow(), a);
    EXPECT_EQ(Stack(), "A--A--") << "the focus still named B, so A was appended again";

    // Both entries are now A. Closing removes one of them and leaves the focus on A, so the open
    // that follows is a reopen of the focused window and appends nothing: A, A becomes A.
    dispatcher.CloseCurrentOpenPrevious();
    EXPECT_TRUE(a->IsOpened()) << "a later Back closes and reopens that same window";
    EXPECT_EQ(Stack(), "A--");
}

TEST_F(UIWindowsDispatcherTest, BackAfterAnOverlayOnlyOpensTheWindowUnderIt) {
    UIWindow* a = MakeWindow("A");
    UIWindow* overlay = MakeWindow("Overlay", UIWindowType::Overlay);
    dispatcher.OpenWindow(a);
    dispatcher.OpenWindow(overlay);
    // Closing the overlay gives the focus to A, so opening A is a mere reopen. That is why one
    // entry remains here, where going back from a default window leaves two.
    dispatcher.CloseCurrentOpenPrevious();
    EXPECT_FALSE(overlay->IsOpened());
    EXPECT_TRUE(a->IsOpened());
    EXPECT_EQ(Stack(), "A--");
}

TEST_F(UIWindowsDispatcherTest, BackWaitsForTheCloseBeforeOpening) {
    UIWindow* a = MakeWindow("A");
    auto* b = MakeWindow<SlowWindow>("B");
    dispatcher.OpenWindow(a);
    dispatcher.OpenWindow(b);
    // Completes the replacement, which closes A; without this A would still be open below.
    b->FinishOpen();

    engine::Promise<> back = dispatcher.CloseCurrentOpenPrevious();
    EXPECT_FALSE(a->IsOpened()) << "A opens only once B has closed";
    // Resolves B's close, and A is opened from there within the same call, which in turn resolves
    // the promise returned earlier.
    b->FinishClose();
    EXPECT_TRUE(a->IsOpened());
    EXPECT_TRUE(back.IsResolved());
}

TEST_F(UIWindowsDispatcherTest, BackOnAnEmptyStackDoesNothingAndResolves) {
    // There is no window to close or to open, but the caller still gets a resolved promise to
    // chain on.
    EXPECT_TRUE(dispatcher.CloseCurrentOpenPrevious().IsResolved());
    EXPECT_EQ(dispatcher.FocusWindow(), nullptr);
}

TEST_F(UIWindowsDispatcherTest, ClosingAWindowStackedTwiceRemovesOnlyItsOldestEntry) {
    UIWindow* a = MakeWindow("A");
    UIWindow* b = MakeWindow("B");
    dispatcher.OpenWindow(a);
    dispatcher.OpenWindow(b);
    // A was closed when B replaced it, but its entry stayed, so this adds a third one and the same
    // window is stacked twice.
    dispatcher.OpenWindow(a);
    EXPECT_EQ(Stack(), "A--B--A--");
    // Removal takes the match nearest the oldest end: of A, B, A the first A goes and the order of
    // the rest is kept.
    dispatcher.CloseWindow(a);
    EXPECT_EQ(Stack(), "B--A--");
}

TEST_F(UIWindowsDispatcherTest, ResetForgetsTheStackAndTheFocusButClosesNothing) {
    UIWindow* a = MakeWindow("A");
    UIWindow* overlay = MakeWindow("Overlay", UIWindowType::Overlay);
    dispatcher.OpenWindow(a);
    dispatcher.OpenWindow(overlay);
    // Both windows stay open but are no longer known to the dispatcher, so a later open does not
    // replace them.
    dispatcher.Reset();
    EXPECT_TRUE(a->IsOpened());
    EXPECT_TRUE(overlay->IsOpened());
    EXPECT_EQ(dispatcher.FocusWindow(), nullptr);
    EXPECT_EQ(Stack(), "");

    UIWindow* b = MakeWindow("B");
    dispatcher.OpenWindow(b);
    EXPECT_TRUE(a->IsOpened()) << "with no focus there is nothing to replace";
}

TEST_F(UIWindowsDispatcherTest, WritesEveryOpenAndCloseWithTheWindowsObjectName) {
    UIWindow* a = MakeWindow("MainMenuScreen");
    // Leaves exactly the lines of the two calls below to be counted.
    log.Clear();
    dispatcher.OpenWindow(a);
    dispatcher.CloseWindow(a);
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "[UIWindowsDispatcher] OpenWindow = MainMenuScreen");
    EXPECT_EQ(entries[1].message, "[UIWindowsDispatcher] CloseWindow = MainMenuScreen");

    UIWindowsDispatcher quiet;
    // The lines of the logging dispatcher are dropped, so anything found afterwards would come
    // from the quiet one.
    log.Clear();
    quiet.OpenWindow(a);
    quiet.CloseWindow(a);
    EXPECT_TRUE(log.entries().empty()) << "the parameterless dispatcher writes nothing";
}

}  // namespace
