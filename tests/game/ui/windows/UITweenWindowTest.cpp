/*
 * Checks how a window with an open and a close tween orders its state, events, promises and input
 * blocking, also when one tween interrupts the other. An open or close completes when its tween
 * ends: promises resolve, then the window's own event is raised, then, for an open, the one shared
 * by all windows. An interrupted request stays pending until a later open or close of its kind
 * completes. The fixture's window counts its callbacks, and a shared trace records the order of
 * events.
 */
#include "game/ui/windows/UITweenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/tweens/UITweenAnimation.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

// Counts its initialisations and the ends of its animations.
class CountingTweenWindow : public UITweenWindow {
public:
    int initializations = 0;
    int openAnimationEnds = 0;
    // Stays 0 when the window closes without its tween, as the forced close and the
    // inactive-parent case check.
    int closeAnimationEnds = 0;
    int pings = 0;
    engine::Event<> Ping;
    // Makes the protected transition state readable by the tests.
    bool InTransition() const { return InTweenTransition(); }

    void Open() override {
        UITweenWindow::Open();
        // The subscription lasts for this opening and ends as the window starts to close, so each
        // Open has to make it again.
        SubscribeWhileOpen(Ping, [this] { ++pings; });
    }

    static void Reflect(engine::TypeBuilder<CountingTweenWindow>& t) { t.Base<UITweenWindow>(); }

protected:
    void InitializeInternal() override { ++initializations; }
    void OnOpenAnimationEnd() override { ++openAnimationEnds; }
    void OnCloseAnimationEnd() override { ++closeAnimationEnds; }
};

}  // namespace

REFLECT_TYPE(CountingTweenWindow);

namespace {

constexpr int TWEEN_FRAMES = 12;  // 0.2 s at 60 frames a second

// A closed window whose canvas group fades in over 0.2 s to open and out over 0.2 s to close.
class UITweenWindowTest : public tween_test::TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        auto* go = engine::GameObject::Create("Window");
        go->SetActive(false);
        // Created before the tweens, because Fade reads this member when it wires them.
        group = go->AddComponent<engine::CanvasGroup>();
        window = go->AddComponent<CountingTweenWindow>();
        window->openTween = Fade(go, 0.0f, 1.0f);
        window->closeTween = Fade(go, 1.0f, 0.0f);
        // Events and promise handlers write to the same trace, so the tests can compare their
        // order.
        window->Opened.Subscribe([this](UIWindow*) { trace.push_back("Opened"); });
        window->Closed.Subscribe([this](UIWindow*) { trace.push_back("Closed"); });
    }
    UITweenAnimation* Fade(engine::GameObject* go, float from, float to) {
        auto* tween = go->AddComponent<UITweenAnimation>();
        tween->canvas = group;
        tween->changeCanvasAlpha = true;
        tween->alphaAnimation = Curve(0.2f, from, to);
        return tween;
    }
    void OpenFully() {
        window->Open();
        // Two frames beyond the tween's 12, to be past its end.
        Frames(TWEEN_FRAMES + 2);
        // Forgets the events of this opening, so a test sees just what its own steps raise.
        trace.clear();
    }
    auto Note(std::string name) {
        return [this, name] { trace.push_back(name); };
    }

    engine::CanvasGroup* group = nullptr;
    CountingTweenWindow* window = nullptr;
    std::vector<std::string> trace;
};

TEST_F(UITweenWindowTest, OpenPromiseResolvesWhenTheOpenTweenEnds) {
    engine::Promise<> opened = window->OpenPromise();
    opened.Then(Note("request"));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(window->InTransition());
    // Ten of the 12 frames leave the request pending; the four after them pass the tween's end.
    Frames(TWEEN_FRAMES - 2);
    EXPECT_TRUE(opened.IsPending());
    Frames(4);
    EXPECT_TRUE(opened.IsResolved());
    // The promise's handlers run before the Opened event is raised.
    EXPECT_EQ(trace, (std::vector<std::string>{"request", "Opened"}));
    EXPECT_EQ(window->openAnimationEnds, 1);
    EXPECT_FALSE(window->InTransition());
    EXPECT_EQ(window->initializations, 1);
}

TEST_F(UITweenWindowTest, AnyOpenedIsRaisedOnceTheOpenTweenEndsAfterTheWindowsOwnOpened) {
    engine::Subscription any = UIWindow::AnyOpened().Track(UIWindow::AnyOpened().Subscribe([this](UIWindow* w) {
        // The event is shared by all windows, so the handler tells this window from another.
        trace.push_back(w == window ? "AnyOpened" : "AnyOpened by another");
    }));
    window->Open();
    Frames(TWEEN_FRAMES - 2);
    EXPECT_TRUE(trace.empty()) << "raised before the open tween ended";
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"Opened", "AnyOpened"}));
    trace.clear();
    window->Close();
    Frames(TWEEN_FRAMES + 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));
}

TEST_F(UITweenWindowTest, AnOpenInterruptedByACloseRaisesNoAnyOpened) {
    int raised = 0;
    engine::Subscription any = UIWindow::AnyOpened().Track(UIWindow::AnyOpened().Subscribe([&](UIWindow*) { ++raised; }));
    window->Open();
    // Three of 12 frames: the close arrives while the open tween still runs.
    Frames(3);
    window->Close();
    // 36 frames are long enough for the close tween and for an open tween wrongly left running.
    Frames(TWEEN_FRAMES * 3);
    EXPECT_EQ(raised, 0);
}

TEST_F(UITweenWindowTest, TheCanvasGroupIgnoresInputDuringTheTweenAndBlocksAgainOnlyOnceOpaque) {
    window->Open();
    Frames(2);
    EXPECT_FALSE(group->blocksRaycasts()) << "a window opening takes no touches";
    Frames(TWEEN_FRAMES);
    EXPECT_TRUE(group->blocksRaycasts());

    window->Close();
    Frames(2);
    EXPECT_FALSE(group->blocksRaycasts()) << "nor does a window closing";

    Frames(TWEEN_FRAMES);
    EXPECT_TRUE(group->blocksRaycasts()) << "the reset close tween leaves the group blocking for the next open";

    // An open tween that ends half transparent leaves the group click-through.
    window->openTween = Fade(window->gameObject(), 0.0f, 0.5f);
    // Starts as true, so the test also fails if the handler below does not run.
    bool blockedWhenOpen = true;
    // Registered before Open, so the blocking is read at the moment the open completes and not
    // some frames later.
    window->IfOpen().Then([&] { blockedWhenOpen = group->blocksRaycasts(); });
    window->Open();
    Frames(TWEEN_FRAMES + 2);
    EXPECT_FALSE(blockedWhenOpen);
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(UITweenWindowTest, IsOpenedHoldsThroughTheWholeCloseAnimation) {
    OpenFully();
    engine::Promise<> closed = window->ClosePromise();
    // Ten of the close tween's 12 frames: the window is fading but still counts as open.
    Frames(TWEEN_FRAMES - 2);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(window->InTransition());
    EXPECT_TRUE(closed.IsPending());
    Frames(4);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));
    EXPECT_EQ(window->closeAnimationEnds, 1);
    // The close curve itself ends at 0, so an alpha of 1 must come from the reset that follows it.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the close tween is reset to its rest state";
}

TEST_F(UITweenWindowTest, AClosingWindowHearsNothingMoreAndAReopenedOneHearsOnce) {
    OpenFully();
    window->Close();
    // No frame has passed since Close, so the subscription ended with the call and not with the
    // tween.
    window->Ping.Raise();
    EXPECT_EQ(window->pings, 0) << "the subscriptions end as the close tween starts";

    window->Open();
    window->Ping.Raise();
    // One ping and not two: the subscription of the first opening did not survive the close.
    EXPECT_EQ(window->pings, 1);
}

TEST_F(UITweenWindowTest, ACloseDuringTheCloseTweenStartsNoSecondTween) {
    OpenFully();
    engine::Promise<> first = window->ClosePromise();
    Frames(6);
    engine::Promise<> second = window->ClosePromise();
    // 6 + 7 frames make 13, enough for the tween that began with the first request. A tween
    // restarted by the second would have had 7 frames and still be running.
    Frames(TWEEN_FRAMES - 6 + 1);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved()) << "it resolves with the running close";
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));
}

TEST_F(UITweenWindowTest, AnOpenDuringTheCloseTweenStopsItAndTheCloseRequestsWaitForALaterClose) {
    OpenFully();
    engine::Promise<> interrupted = window->ClosePromise();
    Frames(4);
    engine::Promise<> reopened = window->OpenPromise();
    // 36 frames would be enough for the interrupted close tween to finish, had it gone on running.
    Frames(TWEEN_FRAMES * 3);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(reopened.IsResolved());
    EXPECT_TRUE(interrupted.IsPending()) << "an interrupted close never completes";
    EXPECT_EQ(trace, (std::vector<std::string>{"Opened"}));
    EXPECT_EQ(window->closeAnimationEnds, 0);

    window->Close();
    Frames(TWEEN_FRAMES + 2);
    EXPECT_TRUE(interrupted.IsResolved()) << "it resolves at the next completed close";
}

TEST_F(UITweenWindowTest, ACloseDuringTheOpenTweenStopsTheOpenTween) {
    engine::Promise<> opening = window->OpenPromise();
    Frames(4);
    engine::Promise<> closed = window->ClosePromise();
    // The open tween stops within the call, so the two tweens do not drive the same group's alpha
    // together.
    EXPECT_FALSE(window->openTween->IsPlaying());
    Frames(TWEEN_FRAMES + 2);
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(opening.IsPending()) << "the interrupted open never completes";
    EXPECT_EQ(window->openAnimationEnds, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));

    // The old request is not tied to the opening that made it, so a plain Open settles it too.
    window->Open();
    Frames(TWEEN_FRAMES + 2);
    EXPECT_TRUE(opening.IsResolved()) << "it resolves at the next completed open";
}

TEST_F(UITweenWindowTest, OpeningAnOpenWindowPlaysTheOpenTweenAgain) {
    OpenFully();
    engine::Promise<> again = window->OpenPromise();
    EXPECT_TRUE(again.IsPending());
    EXPECT_TRUE(window->openTween->IsPlaying());
    Frames(TWEEN_FRAMES + 2);
    EXPECT_TRUE(again.IsResolved());
    // One end comes from OpenFully and one from the repeated open.
    EXPECT_EQ(window->openAnimationEnds, 2);
}

TEST_F(UITweenWindowTest, UnderAnInactiveParentItOpensAndClosesAtOnce) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->SetActive(false);
    window->transform()->SetParent(parent->transform());

    engine::Promise<> opened = window->OpenPromise();
    EXPECT_TRUE(opened.IsResolved()) << "its tween cannot play, so the open completes at once";
    EXPECT_TRUE(window->IsOpened());
    // The callback for the end of the opening runs here although no tween played.
    EXPECT_EQ(window->openAnimationEnds, 1);

    engine::Promise<> closed = window->ClosePromise();
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(window->closeAnimationEnds, 0) << "only the tween path ends a close animation";
}

TEST_F(UITweenWindowTest, ClosePromiseOnAClosedWindowResolvesAtOnce) {
    engine::Promise<> closed = window->ClosePromise();
    EXPECT_TRUE(closed.IsResolved());
    // With nothing to close, the Closed event is still raised and the promise resolved, but the
    // window is not initialised for it.
    EXPECT_EQ(trace, (std::vector<std::string>{"Closed"}));
    EXPECT_EQ(window->initializations, 0);
}

TEST_F(UITweenWindowTest, AWindowMissingATweenOpensAndClosesPlainlyAndSaysSo) {
    window->openTween = nullptr;
    window->closeTween = nullptr;
    // Without a tween the open completes inside the call, so the promise is resolved as soon as it
    // is returned.
    EXPECT_TRUE(window->OpenPromise().IsResolved());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UITweenWindow] 'Window' has no open tween"));
    EXPECT_TRUE(window->ClosePromise().IsResolved());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UITweenWindow] 'Window' has no close tween"));
}

TEST_F(UITweenWindowTest, ForceOpenAndForceCloseSkipTheTweens) {
    window->ForceOpen();
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(window->openTween->IsPlaying());
    EXPECT_EQ(trace, (std::vector<std::string>{"Opened"}));
    // Follows ForceOpen with no frame between them, and the window is closed when the call
    // returns.
    window->ForceClose();
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(window->closeAnimationEnds, 0);
}

}  // namespace
