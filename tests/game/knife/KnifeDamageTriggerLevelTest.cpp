// A damage trigger in a running level: it reaches the level through the container and holds
// back the level's fail respawn of a knife that bounced into it until the knife leaves.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeDamageTrigger.h"
#include "tests/game/flow/LevelFlowWorld.h"

namespace flow_test {
namespace {

class KnifeDamageTriggerLevelTest : public LevelFlowWorld {
protected:
    void SetUp() override {
        LevelFlowWorld::SetUp();
        AddScene("Maze", LevelRoot("", ""));
        ASSERT_TRUE(PlayAndStart(AddLevel("m1", "Maze")));
        game->LevelRespawn.Subscribe([this] { ++respawns; });
        auto* go = engine::GameObject::Create("Spikes");
        go->SetActive(false);
        go->transform()->SetPosition({50, 50, 0});  // the test reports the knife's stay itself
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        trigger = go->AddComponent<KnifeDamageTrigger>();
        trigger->preventFailRespawn = true;
        // Longer than the longest stay in these tests, 1.5 seconds.
        trigger->damageTime = 10.0f;
        go->SetActive(true);
    }
    // Stands in for a real bounce: the knife is marked failed and the controller's event is raised
    // by hand, which sets off the level's delayed fail respawn.
    void Bounce() {
        CollisionInfo info;
        info.knife = CurrentKnife();
        CurrentKnife()->Fail();
        knifeController->KnifeReactedToCollision.Raise(info);
    }
    // Runs a frame and then reports the stay, so the trigger hears of it once a frame without any
    // physics overlap.
    void StayFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            RunSeconds(kFrame);
            trigger->OnTriggerStay(nullptr);
        }
    }

    KnifeDamageTrigger* trigger = nullptr;
    int respawns = 0;
};

// The 1.5 second stay is about twice the respawn delay, so an unheld respawn would show. After the
// knife leaves, the delay runs in full: no respawn by 0.6 seconds, one by 0.75, so time spent
// inside does not count towards it.
TEST_F(KnifeDamageTriggerLevelTest, ABouncedKnifeInsideIsRespawnedOnlyAfterItLeaves) {
    ASSERT_NE(trigger->GameLevel(), nullptr);
    EXPECT_EQ(dynamic_cast<BaseGameLevel*>(trigger->GameLevel()), game->CurrentLevel());
    Bounce();
    trigger->Activate(CurrentKnife());
    StayFor(1.5f);
    EXPECT_EQ(respawns, 0) << "the fail respawn was held back";
    trigger->Deactivate(CurrentKnife());
    RunSeconds(0.6f);
    EXPECT_EQ(respawns, 0);
    RunSeconds(0.15f);
    EXPECT_EQ(respawns, 1) << "the delayed respawn starts again when it leaves";
}

// The same bounce with the hold off. A stay of 0.8 seconds is just past the delay, which shows
// that the quiet stay in the test above comes from the trigger's flag.
TEST_F(KnifeDamageTriggerLevelTest, WithoutTheHoldTheLevelRespawnsTheBouncedKnifeAsUsual) {
    trigger->preventFailRespawn = false;
    Bounce();
    trigger->Activate(CurrentKnife());
    StayFor(0.8f);
    EXPECT_EQ(respawns, 1);
}

}  // namespace
}  // namespace flow_test
