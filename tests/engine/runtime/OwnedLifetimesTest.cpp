// Subscriptions, continuations and routines that end with their owner without a hand-written removal.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Global, so it outlives the tests; the fixture clears it to keep handlers from reaching the next
// one.
Event<int> changed;

// Hears `changed` while enabled, through a member and through a callable.
class Listener : public Behaviour {
public:
    std::vector<int> heard;
    int lambdaCalls = 0;
    void OnEnable() override {
        SubscribeWhileEnabled(changed, &Listener::Handle);
        // Capturing `this` relies on the subscription ending with the enabled state. There is no
        // OnDisable here to remove it.
        SubscribeWhileEnabled(changed, [this](int) { ++lambdaCalls; });
    }
    void Handle(int value) { heard.push_back(value); }
    static void Reflect(TypeBuilder<Listener>& t) { t.Base<Behaviour>(); }
};
REFLECT_TYPE(Listener);

class OwnedLifetimesTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        changed.Clear();
        TestWorld::TearDown();
    }
};

// Values 1, 3 and 5 are raised while the listener is active and enabled; 2, 4 and 6 fall while it
// is disabled, deactivated or destroyed and must not be heard.
TEST_F(OwnedLifetimesTest, WhileEnabledHandlersEndOnDisableAndDeactivationAndComeBackOnceWithEnable) {
    auto* go = GameObject::Create("listener");
    auto* listener = go->AddComponent<Listener>();
    changed.Raise(1);
    listener->SetEnabled(false);
    changed.Raise(2);
    EXPECT_EQ(changed.Count(), 0u);
    // If disabling left a handler behind, these rounds would pile them up and the 3 raised below
    // would be heard several times.
    for (int i = 0; i < 3; ++i) {
        listener->SetEnabled(true);
        listener->SetEnabled(false);
    }
    listener->SetEnabled(true);
    changed.Raise(3);  // heard once: enabling again subscribes again, not on top
    go->SetActive(false);
    changed.Raise(4);
    go->SetActive(true);
    changed.Raise(5);
    EXPECT_EQ(listener->heard, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(listener->lambdaCalls, 3);
    DestroyImmediate(go);
    changed.Raise(6);
    EXPECT_EQ(changed.Count(), 0u);
}

struct Owner : Object {};

class OwnedPromiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Promises::SetUnhandledRejectionHandler([this](const Error&) { ++unhandled; });
    }
    // The handler captures the fixture, so it must be unset before the fixture goes away.
    void TearDown() override { Promises::SetUnhandledRejectionHandler(nullptr); }
    int unhandled = 0;
};

// `early` resolves while the owner lives, so 3 is seen and doubled to 6. `late` resolves after the
// owner's death, so its continuation is dropped and the promise it returned stays pending.
TEST_F(OwnedPromiseTest, ThenWithAnOwnerRunsWhileItLivesAndNeverAfterItsDestruction) {
    auto owner = std::make_unique<Owner>();
    Promise<int> early;
    Promise<int> late;
    std::vector<int> seen;
    Promise<int> doubled = early.Then(owner.get(), [&](int v) {
        seen.push_back(v);
        return v * 2;
    });
    Promise<> afterDeath = late.Then(owner.get(), [&](int v) { seen.push_back(v); });
    early.Resolve(3);
    owner.reset();
    late.Resolve(4);  // would touch the dead owner
    EXPECT_EQ(seen, (std::vector<int>{3}));
    ASSERT_TRUE(doubled.IsResolved());
    EXPECT_EQ(doubled.value(), 6);
    EXPECT_TRUE(afterDeath.IsPending()) << "nothing after a dead owner's continuation runs";
}

TEST_F(OwnedPromiseTest, ARejectionAfterTheOwnerDiedReachesNeitherHandlerNorTheHook) {
    auto owner = std::make_unique<Owner>();
    Promise<int> p;
    int resolvedCalls = 0;
    int rejectedCalls = 0;
    Promise<> out = p.Then(
        owner.get(), [&](int) { ++resolvedCalls; }, [&](const Error&) { ++rejectedCalls; });
    owner.reset();
    p.Reject(Error("gone"));
    EXPECT_EQ(resolvedCalls + rejectedCalls, 0);
    EXPECT_TRUE(out.IsPending());
    // Both handles are let go before the count is read, so a report made on their release would be
    // noticed as well.
    out = Promise<>();
    p = Promise<int>();
    EXPECT_EQ(unhandled, 0) << "the owner's death is not a failure to report";
}

// Never ends by itself. `held` is taken by value and so lives in the coroutine's frame, which lets
// the caller see from its use count when that frame is freed. `frames` is a reference and must
// outlive the routine.
Routine CountFrames(int& frames, std::shared_ptr<int> held) {
    for (;;) {
        co_await NextFrame();
        ++frames;
        (void)held;
    }
}

TEST_F(OwnedLifetimesTest, DestroyingALifetimeStopsItsRoutinesEndsItsSubscriptionsAndBindsContinuations) {
    auto lifetime = std::make_unique<Lifetime>();
    int frames = 0;
    int heard = 0;
    int continued = 0;
    auto held = std::make_shared<int>(0);
    lifetime->Start(CountFrames(frames, held));
    lifetime->Subscribe(changed, [&](int) { ++heard; });
    Promise<> answer;
    // Still pending when the lifetime ends; resolving it later must not run the continuation.
    answer.Then(lifetime.get(), [&] { ++continued; });
    Frames(2);
    changed.Raise(1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(heard, 1);
    lifetime.reset();
    // A count of 1 means that only the test's own pointer is left.
    EXPECT_EQ(held.use_count(), 1) << "the routine's frame is freed with the token, not at a later phase";
    EXPECT_EQ(changed.Count(), 0u);
    // The event, the promise and the frames are all driven once more, and the three counters must
    // stay where they were.
    Frames(2);
    changed.Raise(2);
    answer.Resolve();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(continued, 0);
}

}  // namespace
}  // namespace engine
