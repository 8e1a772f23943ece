/*
 * Checks the life of a single window: initialisation on the first open, the order in which
 * requests, promises and events complete, and how subscriptions follow the open state. Most tests
 * drive one window whose object starts inactive and read counters or a shared trace. The fixture's
 * Opened and Closed handlers and the tests' own continuations append to that same trace, so
 * comparing it checks order as well as count. The last test instead loads windows from template
 * files in a temporary folder.
 */
#include "game/ui/windows/UIWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// A window that counts its initialisations and notes whether its object was active then.
class CountingWindow : public UIWindow {
public:
    int initializations = 0;
    bool activeAtInitialization = false;
    engine::Event<> Ping;

    // Subscribes on every call, after the base open has run. The subscription test depends on
    // this: it opens twice in a row to tell replaced handlers from piled up ones.
    void Open() override {
        UIWindow::Open();
        SubscribeWhileOpen(Ping, [this] { ++pings; });
    }
    int pings = 0;

    static void Reflect(engine::TypeBuilder<CountingWindow>& t) { t.Base<UIWindow>(); }

protected:
    void InitializeInternal() override {
        ++initializations;
        // Has to be sampled here, because the object is active by the time Open returns and the
        // order could no longer be seen.
        activeAtInitialization = gameObject()->activeSelf();
    }
};

}  // namespace

REFLECT_TYPE(CountingWindow);

namespace {

class UIWindowTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = engine::GameObject::Create("Window");
        // Deactivated before the component is added, so the window starts closed and the first
        // Open is what activates it.
        go->SetActive(false);
        window = go->AddComponent<CountingWindow>();
        // Comparing the sender with the fixture's window makes an event raised for another window
        // show up as "?" in the trace.
        window->Opened.Subscribe([this](UIWindow* w) { trace.push_back(w == window ? "Opened" : "?"); });
        window->Closed.Subscribe([this](UIWindow* w) { trace.push_back(w == window ? "Closed" : "?"); });
    }
    // A continuation that notes its name in the trace.
    auto Note(std::string name) {
        // The name is captured by value because the continuation can run long after the argument
        // is gone.
        return [this, name] { trace.push_back(name); };
    }

    CountingWindow* window = nullptr;
    std::vector<std::string> trace;
};

TEST_F(UIWindowTest, InitializesOnceWhileStillInactiveBeforeTheFirstOpen) {
    window->Open();
    window->Close();
    // This open follows a close, so it would expose an initialisation tied to each activation
    // instead of the first open.
    window->Open();
    EXPECT_EQ(window->initializations, 1);
    EXPECT_FALSE(window->activeAtInitialization);
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(UIWindowTest, OpenPromiseOfAPlainWindowResolvesBeforeItReturnsAndBeforeOpened) {
    engine::Promise<> opened = window->OpenPromise();
    EXPECT_TRUE(opened.IsResolved());
    // The promise is already resolved, so the continuation runs inside Then itself. "Opened" was
    // traced earlier, during the call that returned the promise.
    opened.Then(Note("late continuation"));
    EXPECT_EQ(trace, (std::vector<std::string>{"Opened", "late continuation"}));

    trace.clear();
    // The window is still open here, as no Close came between. The next Open nevertheless resolves
    // the request and raises its event again.
    window->IfOpen().Then(Note("request"));
    window->Open();
    EXPECT_EQ(trace, (std::vector<std::string>{"request", "Opened"})) << "continuations run before the event";
}

TEST_F(UIWindowTest, ARequestAddedByAContinuationResolvesInTheSameCompletion) {
    // The outer continuation adds a request while the first one is being resolved. "first" is
    // chained to the original promise and runs before the new request is reached; Opened goes out
    // only after both.
    window->IfOpen().Then([this] { window->IfOpen().Then(Note("added during the walk")); }).Then(Note("first"));
    window->Open();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "added during the walk", "Opened"}));

    trace.clear();
    // A request left over from the first open would show its name again in this trace.
    window->Open();
    EXPECT_EQ(trace, (std::vector<std::string>{"Opened"})) << "the list was emptied";
}

TEST_F(UIWindowTest, ClosePromiseOnAClosedWindowResolvesPendingRequestsAndRaisesClosedAgain) {
    // Taken before ClosePromise, to show that a close also resolves requests made earlier and not
    // just the promise it returns.
    engine::Promise<> pending = window->IfClose();
    engine::Promise<> closed = window->ClosePromise();
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_TRUE(pending.IsResolved());
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));
    EXPECT_EQ(window->initializations, 0) << "closing initialises nothing";

    window->Open();
    // Drops the "Opened" entry of the line above, so that only the effect of the close is
    // compared.
    trace.clear();
    engine::Promise<> open = window->ClosePromise();
    EXPECT_TRUE(open.IsResolved());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));
}

TEST_F(UIWindowTest, IsOpenedReadsTheWindowsOwnFlagWhateverItsParents) {
    auto* parent = engine::GameObject::Create("Parent");
    window->transform()->SetParent(parent->transform());
    // An inactive parent leaves the window's activeSelf alone but turns activeInHierarchy false,
    // so the two expectations tell which of them IsOpened follows.
    parent->SetActive(false);
    window->Open();
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(window->gameObject()->activeInHierarchy());
}

TEST_F(UIWindowTest, SubscriptionsMadeWhileOpenEndAtTheCloseAndAreMadeOnceAgainAtEachOpen) {
    window->Open();
    // With no Close between, two opens could leave two handlers and one Raise would count 2.
    window->Open();
    window->Ping.Raise();
    EXPECT_EQ(window->pings, 1) << "a second open replaces the first one's subscriptions";
    window->Close();
    window->Ping.Raise();
    EXPECT_EQ(window->pings, 1);
    EXPECT_TRUE(window->Ping.empty());
}

}  // namespace

namespace {

// Scene data names a component by "type", so the window's own type needs a key of its own.
TEST_F(UIWindowTest, ATemplateSetsTheWindowTypeUnderItsOwnKey) {
    testing_support::TempFolder root{"ui-window-type"};
    // The asset root is shared state, so it is kept here and put back at the end for the tests
    // that follow.
    const auto previous = engine::Assets::root();
    // The first template gives windowType 1, which must come out as Overlay; the second leaves the
    // key out and must keep Default.
    root.Write("templates/Bubble.json",
               R"({"name": "Bubble", "components": [{"type": "UIWindow", "windowType": 1}]})");
    root.Write("templates/Screen.json", R"({"name": "Screen", "components": [{"type": "UIWindow"}]})");
    engine::Assets::SetRoot(root.path());
    engine::Assets::Clear();
    engine::GameObject* bubble = engine::Assets::LoadTemplate("templates/Bubble");
    engine::GameObject* screen = engine::Assets::LoadTemplate("templates/Screen");
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(bubble->GetComponent<UIWindow>()->type, UIWindowType::Overlay);
    EXPECT_EQ(screen->GetComponent<UIWindow>()->type, UIWindowType::Default);
    engine::Assets::SetRoot(previous);
    engine::Assets::Clear();
}

}  // namespace
