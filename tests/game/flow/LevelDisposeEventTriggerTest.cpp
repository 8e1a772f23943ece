/*
 * Checks that a LevelDisposeEventTrigger runs its wired calls whenever the controller raises
 * LevelDisposed, and only while it is enabled. The fixture registers a bare GameController and
 * wires the trigger to a door that counts its closings. The tests raise the event directly, so no
 * level is loaded, and they read the subscriber count to find leftover or doubled subscriptions.
 */
#include "game/flow/LevelDisposeEventTrigger.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/flow/GameController.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// What the editor wires to the trigger: a door that counts how often it is closed.
class DisposeProbeDoor : public engine::Behaviour {
public:
    int closed = 0;
    void Close() { ++closed; }
    // The wired call names its target method by the string "Close", so the method has to be
    // registered under exactly that name.
    static void Reflect(engine::TypeBuilder<DisposeProbeDoor>& t) {
        t.Base<engine::Behaviour>().Method("Close", &DisposeProbeDoor::Close);
    }
};
REFLECT_TYPE(DisposeProbeDoor);

// A registered game controller and, in the level, a trigger wired to close a door.
class LevelDisposeEventTriggerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        gameController = GameObject::Create("GameController")->AddComponent<GameController>();
        DIContainerTestAccess::RegisterAs<GameController>(gameController);
        door = GameObject::Create("Door")->AddComponent<DisposeProbeDoor>();

        triggerObject = GameObject::Create("OnDispose");
        // The object stays inactive while it is wired, so the trigger is first enabled with its
        // call in place and the controller already registered.
        triggerObject->SetActive(false);
        trigger = triggerObject->AddComponent<LevelDisposeEventTrigger>();
        trigger->OnDispose.AddPersistentCall(door, "Close");
        triggerObject->SetActive(true);
    }
    // The level passed is null, so nothing that listens here may read it.
    void DisposeLevel() { gameController->LevelDisposed.Raise(nullptr); }

    GameController* gameController = nullptr;
    DisposeProbeDoor* door = nullptr;
    GameObject* triggerObject = nullptr;
    LevelDisposeEventTrigger* trigger = nullptr;
};

TEST_F(LevelDisposeEventTriggerTest, TheLevelsDisposalRunsTheWiredReactions) {
    DisposeLevel();
    EXPECT_EQ(door->closed, 1);
    DisposeLevel();
    EXPECT_EQ(door->closed, 2);
}

TEST_F(LevelDisposeEventTriggerTest, EnablingAgainListensOnce) {
    trigger->SetEnabled(false);
    DisposeLevel();
    EXPECT_EQ(door->closed, 0);

    trigger->SetEnabled(true);
    triggerObject->SetActive(false);
    triggerObject->SetActive(true);
    DisposeLevel();
    EXPECT_EQ(door->closed, 1);
    // Two rounds of switching off and on must leave one subscription; a doubled one would also
    // close the door twice.
    EXPECT_EQ(gameController->LevelDisposed.Count(), 1u);
}

TEST_F(LevelDisposeEventTriggerTest, ADestroyedTriggerStopsListening) {
    engine::DestroyImmediate(triggerObject);
    // Checked without running a frame, so the subscription must end during the destruction itself.
    EXPECT_EQ(gameController->LevelDisposed.Count(), 0u);
    DisposeLevel();
    EXPECT_EQ(door->closed, 0);
}

}  // namespace
