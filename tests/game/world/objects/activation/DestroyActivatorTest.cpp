/*
 * Checks that a target is activated when the last of a list of damagable objects has died, and not
 * earlier. SetUp makes the recording target first, because the Activator helper wires that pointer
 * into what it builds. A test then runs a frame, in which the activator makes its first check,
 * kills crates and counts what the target recorded. Objects are assembled inactive and switched on
 * afterwards, so their settings are in place when they go live.
 */
#include "game/world/objects/activation/DestroyActivator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "tests/game/world/objects/activation/ActivationRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

class DestroyActivatorTest : public testing_support::TestWorld {
protected:
    DamagableObject* Crate(int health = 2) {
        auto* go = engine::GameObject::Create("Crate");
        go->SetActive(false);
        auto* d = go->AddComponent<DamagableObject>();
        // The maximum health is set before activation, so the crate starts its life with it.
        d->SetMaxHealth(health);
        go->SetActive(true);
        return d;
    }
    // Made before or after its objects as the level's creation order happens to be.
    DestroyActivator* Activator(std::vector<DamagableObject*> objects) {
        auto* go = engine::GameObject::Create("Activator");
        go->SetActive(false);
        auto* a = go->AddComponent<DestroyActivator>();
        for (DamagableObject* d : objects) a->needDestroy.emplace_back(d);
        a->objectToActivate = target;
        go->SetActive(true);
        return a;
    }
    void SetUp() override {
        TestWorld::SetUp();
        target = ActivationRecorder::Make("Bridge");
    }

    ActivationRecorder* target = nullptr;
};

TEST_F(DestroyActivatorTest, ThreeObjectsDyingOneByOneActivateOnTheThirdDeathOnly) {
    std::vector<DamagableObject*> crates{Crate(), Crate(), Crate()};
    Activator(crates);
    Frame();
    for (size_t i = 0; i < crates.size(); ++i) {
        // Tested before each kill, so the target is seen to be untouched after zero, one and two
        // deaths.
        EXPECT_TRUE(target->activations.empty()) << i;
        crates[i]->Kill();
    }
    // No frame runs between the last kill and this check, so the activation has to happen within
    // the death itself.
    ASSERT_EQ(target->activations.size(), 1u);
    EXPECT_EQ(target->activations[0]->name(), "Activator");
}

TEST_F(DestroyActivatorTest, ObjectsEnabledAfterItInTheSameFrameDoNotFireItEarly) {
    // Made first: its objects have no health yet when it is created.
    auto* go = engine::GameObject::Create("Activator");
    go->SetActive(false);
    auto* a = go->AddComponent<DestroyActivator>();
    a->objectToActivate = target;
    auto* crateObject = engine::GameObject::Create("Crate");
    crateObject->SetActive(false);
    auto* crate = crateObject->AddComponent<DamagableObject>();
    crate->SetMaxHealth(3);
    a->needDestroy.emplace_back(crate);
    // The activator goes live while its crate is still inactive. A check made at this moment could
    // take the crate for dead.
    go->SetActive(true);
    crateObject->SetActive(true);
    Frame();
    EXPECT_TRUE(target->activations.empty()) << "the check waits for the first frame";
    crate->Kill();
    EXPECT_EQ(target->activations.size(), 1u);
}

TEST_F(DestroyActivatorTest, EmptyEntriesAreSkippedAndAnEmptyListPassesOnTheFirstFrame) {
    DamagableObject* crate = Crate();
    DestroyActivator* a = Activator({nullptr, crate, nullptr});
    Frame();
    EXPECT_TRUE(target->activations.empty());
    crate->Kill();
    EXPECT_EQ(target->activations.size(), 1u) << "an empty entry counts as nothing to wait for";
    (void)a;

    ActivationRecorder* second = ActivationRecorder::Make("Second");
    auto* go = engine::GameObject::Create("EmptyActivator");
    // The object is already active here, so the target is assigned after the component has gone
    // live. That works because the check is left to the first frame.
    go->AddComponent<DestroyActivator>()->objectToActivate = second;
    EXPECT_TRUE(second->activations.empty());
    Frame();
    EXPECT_EQ(second->activations.size(), 1u);
}

TEST_F(DestroyActivatorTest, ADestroyedActivatorHearsNoMoreDeaths) {
    DamagableObject* crate = Crate();
    DestroyActivator* a = Activator({crate});
    Frame();
    engine::Destroy(a->gameObject());
    // Gives the destruction a frame to complete before the crate dies. The crate outlives its
    // listener, so the activator must have let go of the death event by then.
    Frame();
    crate->Kill();
    EXPECT_TRUE(target->activations.empty());
}

}  // namespace
