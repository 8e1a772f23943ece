// The side mission switches its object on once every target is destroyed, and only once.
#include "game/flow/modes/DestroyTargetsModeMission.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/flow/modes/ModeTestScene.h"

// Records who switched it on.
class RecordingActivatable : public ActivatableObject {
public:
    std::vector<engine::GameObject*> activators;
    void Activate(engine::GameObject* activator) override {
        ActivatableObject::Activate(activator);
        // Each call is kept, so a second activation shows as a second entry.
        activators.push_back(activator);
    }
    void Deactivate(engine::GameObject*) override {}
    static void Reflect(engine::TypeBuilder<RecordingActivatable>& t) { t.Base<ActivatableObject>(); }
};

namespace {

// Builds targets, a mission and an object to activate in the mode test scene. The mission follows
// the targets' destruction by itself; the tests only kill targets and read the door's list and
// IsCompleted.
class DestroyTargetsModeMissionTest : public mode_test::ModeTest {
protected:
    DamagableObject* MakeTarget(const char* name) {
        // A maximum of 10 leaves room for the later SetHealth(5), which brings a target back to
        // life.
        return Make<DamagableObject>(name, [](DamagableObject* t) { t->SetMaxHealth(10); });
    }
    DestroyTargetsModeMission* MakeMission(std::vector<engine::Ref<DamagableObject>> targets,
                                           ActivatableObject* activate) {
        return Make<DestroyTargetsModeMission>("Mission", [&](DestroyTargetsModeMission* m) {
            m->targets = targets;
            m->activateOnCompletion = activate;
        });
    }
};

TEST_F(DestroyTargetsModeMissionTest, TheLastDestroyedTargetSwitchesTheObjectOnOnce) {
    auto* a = MakeTarget("A");
    auto* b = MakeTarget("B");
    auto* door = Make<RecordingActivatable>("Door");
    // The empty slot in the middle must not block completion: it still counts in Targets(), which
    // gives 3, but only a and b have to be destroyed.
    auto* mission = MakeMission({a, nullptr, b}, door);
    EXPECT_EQ(mission->Targets().size(), 3u);

    a->Kill();
    // One of two targets is down, so nothing may happen yet.
    EXPECT_TRUE(door->activators.empty());
    EXPECT_FALSE(mission->IsCompleted());
    b->Kill();
    // The door is told that the mission's own object switched it on, not the target that died
    // last.
    EXPECT_EQ(door->activators, (std::vector<engine::GameObject*>{mission->gameObject()}));
    EXPECT_TRUE(mission->IsCompleted());

    a->SetHealth(5);  // back to life and destroyed again: the mission stays done
    a->Kill();
    EXPECT_EQ(door->activators.size(), 1u);
}

TEST_F(DestroyTargetsModeMissionTest, CompletesWithNothingToSwitchOn) {
    auto* a = MakeTarget("A");
    // With no object to activate, completion still has to be recorded, and the missing target must
    // not be called.
    auto* mission = MakeMission({a}, nullptr);
    a->Kill();
    EXPECT_TRUE(mission->IsCompleted());
}

TEST_F(DestroyTargetsModeMissionTest, ADestroyedMissionNoLongerListens) {
    auto* a = MakeTarget("A");
    auto* door = Make<RecordingActivatable>("Door");
    auto* mission = MakeMission({a}, door);
    // The target outlives the mission here. Its later death must not reach the destroyed mission,
    // so the door stays untouched.
    engine::DestroyImmediate(mission->gameObject());
    a->Kill();
    EXPECT_TRUE(door->activators.empty());
}

}  // namespace
