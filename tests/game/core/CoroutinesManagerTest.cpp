/*
 * Runs endless counting routines through the static manager and reads how far they got after a
 * number of frames. The manager makes its runner object at the first run and reuses it while it
 * lives. The fixture puts the application controller in one scene and makes another the active
 * one, so a test can tell which of them the runner went to.
 */
#include "game/core/CoroutinesManager.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/core/MonoBehaviourInstancer.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

engine::Routine CountFrames(int* frames) {
    for (;;) {
        // Waits before counting, so starting the routine adds nothing and each later frame adds
        // one. The counter must outlive the routine.
        co_await engine::NextFrame();
        ++*frames;
    }
}

// The main scene holds the container and the application controller; a level scene is active.
class CoroutinesManagerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto& world = engine::World::Get();
        mainScene = world.activeScene();
        testing_support::ServicesScene main("Main", mainScene);
        main.Add<ApplicationController>();
        main.Wake();
        level = world.CreateScene("Level");
        // From here on a new object lands in the level scene unless it is placed elsewhere on
        // purpose.
        world.SetActiveScene(level);
    }

    engine::Scene* mainScene = nullptr;
    engine::Scene* level = nullptr;
};

TEST_F(CoroutinesManagerTest, TwoRunsShareOneRunnerNamedAfterItsTypeInTheMainScene) {
    int a = 0, b = 0;
    CoroutinesManager::Run(CountFrames(&a));
    CoroutinesManager::Run(CountFrames(&b));
    auto runners = engine::FindObjectsOfType<CoroutinesManager>();
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(runners[0]->gameObject()->name(), "CoroutinesManager");
    EXPECT_EQ(runners[0]->gameObject()->scene(), mainScene);
    Frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

TEST_F(CoroutinesManagerTest, RoutinesRunOnWhileLevelScenesComeAndGo) {
    int frames = 0;
    CoroutinesManager::Run(CountFrames(&frames));
    engine::World::Get().DestroyScene(level);
    Frames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(CoroutinesManagerTest, StopEndsOneRoutine) {
    int kept = 0, stopped = 0;
    CoroutinesManager::Run(CountFrames(&kept));
    auto handle = CoroutinesManager::Run(CountFrames(&stopped));
    Frames(1);
    CoroutinesManager::Stop(handle);
    Frames(2);
    // One frame before the stop and two after it make three; the stopped routine keeps its one.
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(stopped, 1);
}

TEST_F(CoroutinesManagerTest, ADestroyedRunnerIsMadeAgainInsteadOfBeingUsed) {
    int frames = 0;
    CoroutinesManager::Run(CountFrames(&frames));
    engine::DestroyImmediate(engine::FindObjectOfType<CoroutinesManager>()->gameObject());
    CoroutinesManager::Run(CountFrames(&frames));
    EXPECT_EQ(engine::FindObjectsOfType<CoroutinesManager>().size(), 1u);
    Frames(1);
    // The first routine ended with its runner. If it had lived on, the shared counter would be 2.
    EXPECT_EQ(frames, 1);
}

TEST_F(CoroutinesManagerTest, WithoutAnApplicationControllerNewObjectsGoToTheActiveScene) {
    // Removes the fixture's application controller, and with it the main scene to aim for.
    engine::World::Reset();
    auto* c = MonoBehaviourInstancer::Create<CoroutinesManager>();
    EXPECT_EQ(c->gameObject()->scene(), engine::World::Get().activeScene());
}

}  // namespace

namespace {

TEST_F(CoroutinesManagerTest, ARunForASubjectGoesOnWhileItIsInactiveAndEndsWhenItIsDestroyed) {
    int frames = 0;
    auto* subject = engine::GameObject::Create("Tween");
    CoroutinesManager::Run(CountFrames(&frames), subject);
    subject->SetActive(false);
    Frames(2);
    EXPECT_EQ(frames, 2);
    engine::Destroy(subject);
    Frames(3);
    // Either 2 or 3 passes, as the routine may still get its turn in the frame of the destruction.
    EXPECT_LE(frames, 3) << "ended within the frame of the destruction";
}

}  // namespace
