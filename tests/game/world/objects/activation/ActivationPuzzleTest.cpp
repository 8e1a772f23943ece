// The three-key puzzle: keys in order solve it once; a key out of order resets every key.
#include "game/world/objects/activation/ActivationPuzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/world/objects/activation/ActivationPlatform.h"
#include "tests/game/world/objects/activation/ActivationRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

// Holds the puzzle under test, three recording keys named A, B and C, and a recording gate. The
// puzzle's object is put together while inactive, so the component goes live with its keys and
// target already in place.
class ActivationPuzzleTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // These vectors belong to the fixture and outlive a world. Without the clearing, a second
        // SetUp would append after the old entries, and index 0 would still point at the key A of
        // the previous world.
        keys.clear();  // the table below builds a fresh world per case
        keyLog.clear();
        auto* go = engine::GameObject::Create("Puzzle");
        go->SetActive(false);
        puzzle = go->AddComponent<ActivationPuzzle>();
        for (const char* name : {"A", "B", "C"}) {
            keys.push_back(ActivationRecorder::Make(name, &keyLog));
            // The order of these entries is the solution, and a key is known to the puzzle by its
            // game object, not by its component.
            puzzle->keysOrder.emplace_back(keys.back()->gameObject());
        }
        gate = ActivationRecorder::Make("Gate");
        puzzle->objectToActivate = gate;
        go->SetActive(true);
    }
    // Turns each letter into an index, so 'C' - 'A' gives key 2. The index is not checked, so a
    // sequence may hold nothing but A, B and C.
    void Press(const std::string& sequence) {
        for (char c : sequence) puzzle->Activate(keys[static_cast<size_t>(c - 'A')]->gameObject());
    }

    ActivationPuzzle* puzzle = nullptr;
    std::vector<ActivationRecorder*> keys;
    std::vector<std::string> keyLog;
    ActivationRecorder* gate = nullptr;
};

TEST_F(ActivationPuzzleTest, KeySequencesSolveOrReset) {
    struct Case {
        const char* keys;
        bool solved;
        int resets;  // times every key was deactivated
    };
    // A repeat of a key already set is harmless, so AABC solves with no reset. In CBA both C and B
    // arrive too early and reset, then A is accepted, which leaves two resets and no solution. The
    // extra A in ABCA comes after the solution and changes nothing.
    const Case cases[] = {
        {"ABC", true, 0},   {"AC", false, 1}, {"B", false, 1},   {"AABC", true, 0},
        {"ACABC", true, 1}, {"AB", false, 0}, {"CBA", false, 2}, {"ABCA", true, 0},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp before the body and calls TearDown again after
        // it, so both have to cope with these additional calls.
        SetUp();
        Press(c.keys);
        EXPECT_EQ(puzzle->IsActivated(), c.solved) << c.keys;
        EXPECT_EQ(gate->activations.size(), c.solved ? 1u : 0u) << c.keys;
        // The count is the same for all three keys, because a reset also turns off keys that were
        // never pressed.
        for (ActivationRecorder* key : keys) {
            EXPECT_EQ(static_cast<int>(key->deactivations.size()), c.resets)
                << c.keys << " key " << key->gameObject()->name();
        }
        if (c.solved) {
            EXPECT_EQ(gate->activations[0], puzzle->gameObject());
        }
        TearDown();
    }
}

TEST_F(ActivationPuzzleTest, AResetDeactivatesEveryKeyInOrderAndClearsTheStates) {
    Press("AC");
    // B was not pressed, yet it is switched off between A and C: the reset walks the whole key
    // list in order and passes the puzzle as the deactivator.
    EXPECT_EQ(keyLog, (std::vector<std::string>{"A off by Puzzle", "B off by Puzzle", "C off by Puzzle"}));
    EXPECT_EQ(puzzle->States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ActivationPuzzleTest, ANonKeyOnlyRaisesOnActivate) {
    int raised = 0;
    puzzle->OnActivate.AddListener([&] { ++raised; });
    Press("A");
    puzzle->Activate(engine::GameObject::Create("Stranger"));
    puzzle->Activate(nullptr);
    // The event is raised once per call, for the key, the stranger and the null activator alike.
    EXPECT_EQ(raised, 3);
    // A is still set, so an object outside the key list does not count as a wrong key.
    EXPECT_EQ(puzzle->States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(keyLog.empty());
}

TEST_F(ActivationPuzzleTest, DeactivatedAfterSolvingItAcceptsTheLastKeyAgain) {
    Press("ABC");
    puzzle->Deactivate(nullptr);
    // C alone is enough here: Deactivate took back the solved flag, but A and B are still marked,
    // so this press completes the set and activates the gate again.
    Press("C");
    EXPECT_EQ(gate->activations.size(), 2u) << "the states stay set across Deactivate";
}

TEST_F(ActivationPuzzleTest, WithoutATargetItStaysUnsolved) {
    puzzle->objectToActivate = nullptr;
    Press("ABC");
    EXPECT_FALSE(puzzle->IsActivated());
}

// Three switch platforms as keys: a wrong press re-arms them all, and the right order opens the gate.
TEST_F(ActivationPuzzleTest, SwitchPlatformsAsKeysAreReArmedByAWrongPress) {
    auto* go = engine::GameObject::Create("Puzzle2");
    go->SetActive(false);
    // A second puzzle is needed because the one from SetUp has recorders as its keys.
    auto* real = go->AddComponent<ActivationPuzzle>();
    auto* gate2 = ActivationRecorder::Make("Gate2");
    real->objectToActivate = gate2;
    std::vector<ActivationPlatform*> plates;
    for (const char* name : {"PlateA", "PlateB", "PlateC"}) {
        auto* plateObject = engine::GameObject::Create(name);
        plateObject->SetActive(false);
        auto* receiver = plateObject->AddComponent<CollisionObject>();
        auto* plate = plateObject->AddComponent<ActivationPlatform>();
        plate->collisionTrigger = receiver;
        // The link runs both ways: the plate has the puzzle as its target, and the puzzle lists
        // the plate as a key, so a press goes to the puzzle and a reset comes back to the plates.
        plate->activatableObjectObjects.emplace_back(real);
        plateObject->SetActive(true);
        plates.push_back(plate);
        real->keysOrder.emplace_back(plateObject);
    }
    go->SetActive(true);
    // Raises the plate's collision event by hand with the stuck flag set, so no knife or physics
    // step is involved.
    auto hit = [&](int i) {
        CollisionInfo info;
        info.isStucked = true;
        plates[static_cast<size_t>(i)]->collisionTrigger->Collided.Raise(info);
    };
    hit(0);
    hit(2);  // out of order
    for (ActivationPlatform* p : plates) EXPECT_FALSE(p->Activated()) << p->gameObject()->name();
    // The reset cleared the puzzle's states, so the gate can open only if plates 0 and 2 report a
    // second time after having been hit in the first round.
    hit(0);
    hit(1);
    hit(2);
    EXPECT_EQ(gate2->activations.size(), 1u);
    EXPECT_TRUE(real->IsActivated());
}

}  // namespace
