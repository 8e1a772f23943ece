// Switch platforms: which contacts count, the delay, the once-only rule and re-arming; the
// sinking button with its move; and a real knife thrown into a switch.
#include "game/world/objects/activation/ActivationPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/objects/activation/ActivationButtonPlatform.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/objects/activation/ActivationRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// One row of the table below: the platform's three flags, the contacts sent in order, and how
// often the target must be activated.
struct ContactFlags {
    bool onStuck, onHit, onAny;
    // contacts: 's' a knife that sticks, 'b' a knife that bounces, 'e' any body's contact begin
    const char* contacts;
    int activations;
};

// Contacts are simulated by raising the receiver's events directly, so these tests need no
// colliders and control the exact order.
class ActivationPlatformTest : public testing_support::TestWorld {
protected:
    // Builds the switch inactive, so that its trigger, delay and targets are set before it wakes
    // up. The template parameter lets the button tests reuse it for the derived platform.
    template <class T = ActivationPlatform>
    T* MakePlatform(const std::string& name, std::vector<ActivationRecorder*> targets, float delay = 0.0f) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        // Points to the receiver of the platform made last, so Knife and Body always act on that
        // one.
        receiver = go->AddComponent<CollisionObject>();
        T* platform = go->AddComponent<T>();
        platform->collisionTrigger = receiver;
        platform->delay = delay;
        for (ActivationRecorder* t : targets) platform->activatableObjectObjects.emplace_back(t);
        go->SetActive(true);
        return platform;
    }
    void Knife(bool stuck) {
        CollisionInfo info;
        info.isStucked = stuck;
        receiver->Collided.Raise(info);
    }
    // The platform gets an empty collision, so it has to decide by the kind of event and not by
    // the details of the contact.
    void Body() { receiver->CollisionEntered.Raise(engine::Collision{}); }
    void Contacts(const char* contacts) {
        for (const char* c = contacts; *c; ++c) {
            if (*c == 's') Knife(true);
            if (*c == 'b') Knife(false);
            if (*c == 'e') Body();
        }
    }

    CollisionObject* receiver = nullptr;
};

// Each row gets a fresh switch and target, since a switch that has fired would ignore the next
// row's contacts.
TEST_F(ActivationPlatformTest, EachFlagLetsItsKindOfContactActivateOnce) {
    // "sbe" with all flags on gives 1 because the first contact uses up the switch. "sb" with only
    // the third flag gives 0 because knife events are not body contacts.
    const ContactFlags cases[] = {
        {true, true, true, "s", 1},     {true, true, true, "sbe", 1},  {true, false, false, "b", 0},
        {true, false, false, "s", 1},   {false, true, false, "b", 1},  {false, true, false, "e", 0},
        {false, false, true, "e", 1},   {false, false, true, "sb", 0}, {false, false, false, "sbe", 0},
    };
    for (const ContactFlags& c : cases) {
        auto* target = ActivationRecorder::Make("Door");
        auto* platform = MakePlatform("Switch", {target});
        platform->activateOnKnifeStuck = c.onStuck;
        platform->activateOnKnifeHit = c.onHit;
        platform->activateOnAnyCollision = c.onAny;
        // With a delay of zero the targets are switched inside the raise, so no frame is needed
        // before checking.
        Contacts(c.contacts);
        EXPECT_EQ(static_cast<int>(target->activations.size()), c.activations)
            << "flags " << c.onStuck << c.onHit << c.onAny << " contacts " << c.contacts;
        EXPECT_EQ(platform->Activated(), c.activations > 0);
    }
}

TEST_F(ActivationPlatformTest, WithAllFlagsOffAnEditorCallStillActivates) {
    auto* target = ActivationRecorder::Make("Door");
    auto* platform = MakePlatform("Switch", {target});
    platform->activateOnKnifeStuck = platform->activateOnKnifeHit = platform->activateOnAnyCollision = false;
    Contacts("sbe");
    ASSERT_TRUE(target->activations.empty());
    // The flags filter contacts only; a direct call goes past them.
    platform->Activate();
    ASSERT_EQ(target->activations.size(), 1u);
    EXPECT_EQ(target->activations[0], platform->gameObject()) << "the platform passes itself";
}

TEST_F(ActivationPlatformTest, TargetsSwitchInArrayOrderAndAgainOnlyAfterDeactivate) {
    std::vector<std::string> log;
    auto* first = ActivationRecorder::Make("First", &log);
    auto* second = ActivationRecorder::Make("Second", &log);
    auto* platform = MakePlatform("Switch", {first, second});
    int raised = 0;
    platform->OnActivate.AddListener([&] { ++raised; });
    Knife(true);
    Knife(true);
    EXPECT_EQ(log, (std::vector<std::string>{"First on by Switch", "Second on by Switch"}));
    EXPECT_EQ(raised, 1);
    platform->Deactivate(nullptr);
    EXPECT_FALSE(platform->Activated());
    EXPECT_TRUE(first->deactivations.empty()) << "targets are not deactivated";
    Knife(true);
    // Two targets switched twice give four entries; the repeated knife before Deactivate added
    // none.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(raised, 2);
}

TEST_F(ActivationPlatformTest, DelayedActivationComesOnceTheDelayAfterTheFirstContact) {
    auto* target = ActivationRecorder::Make("Door");
    MakePlatform("Switch", {target}, 2.0f);
    Knife(true);
    double activatedAt = -1.0;
    target->OnActivate.AddListener([&] { activatedAt = engine::Time::time; });
    Frames(30);  // 0.5 s
    // This contact comes while the first is still waiting, so its own activation falls due at
    // about 2.5 s, within the 3 s that are run.
    Knife(false);
    Frames(150);  // to 3 s
    ASSERT_EQ(target->activations.size(), 1u) << "the second contact's activation finds it activated";
    // The activation falls on a frame, so it may be off by one and a half frames of 1/60 s.
    EXPECT_NEAR(activatedAt, 2.0, 1.5 / 60.0);
}

// A target that deactivates the platform while the platform is still switching its targets,
// as a puzzle resetting its keys does.
class Resetter : public ActivatableObject {
public:
    ActivationPlatform* platform = nullptr;
    void Activate(engine::GameObject* activator) override {
        ActivatableObject::Activate(activator);
        // Runs inside the platform's own loop over its targets, before the loop has reached the
        // next one.
        platform->Deactivate(gameObject());
    }
    void Deactivate(engine::GameObject*) override {}
};

TEST_F(ActivationPlatformTest, DeactivatedMidLoopItStillSwitchesTheRemainingTargets) {
    auto* after = ActivationRecorder::Make("After");
    auto* platform = MakePlatform("Switch", {});
    auto* resetter = engine::GameObject::Create("Puzzle")->AddComponent<Resetter>();
    resetter->platform = platform;
    // The order matters: the resetter has to come before the target that must still be switched.
    platform->activatableObjectObjects = {engine::Ref<ActivatableObject>(resetter), engine::Ref<ActivatableObject>(after)};
    Knife(true);
    EXPECT_EQ(after->activations.size(), 1u);
    // This requires the platform to set its flag before the loop. Set afterwards, it would
    // overwrite the reset.
    EXPECT_FALSE(platform->Activated()) << "re-armed by its target";
}

class ActivationButtonPlatformTest : public ActivationPlatformTest {
protected:
    // The button stands at x = 10 with a kinematic plate as its child. It rests at local y = 0 and
    // is pressed at -0.5.
    ActivationButtonPlatform* MakeButton(float speed, ActivationRecorder* target) {
        auto* button = MakePlatform<ActivationButtonPlatform>("Button", {target});
        button->transform()->SetPosition({10, 0, 0});
        auto* plate = engine::GameObject::Create("Plate");
        plate->transform()->SetParent(button->transform(), false);
        plate->transform()->SetLocalPosition({0, 0, 0});
        plate->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f, 1});
        body = plate->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        button->movingPlatform = body;
        button->offPosition = {0, 0, 0};
        button->onPosition = {0, -0.5f, 0};
        button->speed = speed;
        return button;
    }
    // The body's position is in world space, but the button stands at y = 0, so its y equals the
    // local one.
    float PlateY() const { return body->position().y; }

    engine::RigidBody* body = nullptr;
};

// Speed is the share of the way covered per second, so 2 needs 0.5 s. The test looks once halfway
// and once just after arrival.
TEST_F(ActivationButtonPlatformTest, SinksForHalfASecondAtSpeedTwoAndOnlyThenSwitches) {
    auto* target = ActivationRecorder::Make("Door");
    auto* button = MakeButton(2.0f, target);
    engine::Time::fixedDeltaTime = 0.02f;
    Knife(true);
    Frames(15);  // 0.25 s
    EXPECT_TRUE(target->activations.empty());
    EXPECT_FALSE(button->Activated());
    // After 0.25 s the plate is about halfway, near -0.25; the wide limits allow for the size of a
    // physics step.
    EXPECT_LT(PlateY(), -0.1f);
    EXPECT_GT(PlateY(), -0.4f);
    // If this were obeyed, the press would be undone and the target never switched.
    button->Deactivate(nullptr);  // ignored: not yet activated
    Frames(20);  // to 0.58 s
    ASSERT_EQ(target->activations.size(), 1u);
    EXPECT_TRUE(button->Activated());
    EXPECT_NEAR(PlateY(), -0.5f, 0.02f);
    EXPECT_EQ(button->transform()->position().x, 10.0f);
    // Taken as world positions, the on and off positions would have pulled the plate to x = 0.
    EXPECT_NEAR(body->position().x, 10.0f, 1e-4f) << "positions are in the button's space";
}

TEST_F(ActivationButtonPlatformTest, DeactivatedItReturnsToRestAndAContactPressesItAgain) {
    auto* target = ActivationRecorder::Make("Door");
    auto* button = MakeButton(4.0f, target);
    Knife(true);
    // Speed 4 needs 0.25 s, so 0.5 s is ample for the press.
    Frames(30);
    ASSERT_TRUE(button->Activated());
    button->Deactivate(nullptr);
    // The flag drops at once, while the plate is still on its way back up.
    EXPECT_FALSE(button->Activated());
    Frames(30);
    EXPECT_NEAR(PlateY(), 0.0f, 0.02f);
    Knife(true);
    Frames(30);
    // The second activation shows that the return to rest also made the button ready for another
    // press.
    EXPECT_EQ(target->activations.size(), 2u);
}

// With speed 0 the progress would never grow, so the button has to treat this as an instant move.
TEST_F(ActivationButtonPlatformTest, WithSpeedZeroItSnapsToThePressedPositionAndSwitches) {
    auto* target = ActivationRecorder::Make("Door");
    auto* button = MakeButton(0.0f, target);
    Knife(true);
    Frames(3);
    EXPECT_EQ(target->activations.size(), 1u) << "a button that never arrives locks the level";
    EXPECT_TRUE(button->Activated());
    EXPECT_NEAR(PlateY(), -0.5f, 1e-3f);
}

class ActivationPlatformKnifeTest : public testing_support::TestWorld {
protected:
    // The project settings are reached through a global accessor and would carry over to later
    // tests. They are reset after the base class has torn down its world.
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }
};

// Uses real physics in place of raised events: the knife flies along +x and has to reach the
// platform through the switch's CollisionObject.
TEST_F(ActivationPlatformKnifeTest, AKnifeThrownIntoASwitchOpensTheDoorOnceAndStaysThere) {
    knife_test::SetKnifeLayers();
    knife_test::Materials materials;
    CollisionMaterial* wood = materials.Make({.angleTolerance = 10.0f, .hardness = 0.3f}, "Wood");
    auto* floor = knife_test::MakeSurface("Floor", {0, -0.5f, 0}, {40, 1, 1}, wood);
    // Centred at x = 6.5 and 1 wide, the switch has its near face at x = 6. At 15 units per second
    // the knife needs at most about 0.4 s, well within the 90 frames.
    auto* switchObject = knife_test::MakeSurface("Switch", {6.5f, 3, 0}, {1, 10, 1}, wood);
    // Switched off while the platform is added, so that its trigger and target are in place when
    // it wakes.
    switchObject->SetActive(false);
    auto* platform = switchObject->AddComponent<ActivationPlatform>();
    platform->collisionTrigger = switchObject->GetComponent<CollisionObject>();
    auto* door = ActivationRecorder::Make("Door");
    platform->activatableObjectObjects.emplace_back(door);
    switchObject->SetActive(true);

    Knife* knife = knife_test::MakeKnife({.minForce = 0.5f, .maxStuckDepth = 0.2f}, {0, 2, 0});
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90.0f));
    knife->PlaceTo(knife_test::PointOn(floor->transform(), {0, 2, 0}, Vector3::up()));
    knife->Throw({15, 0, 0}, Vector3::forward());
    Frames(90);

    EXPECT_TRUE(knife->IsStucked());
    // A stuck knife becomes a child of what it hit, which shows that it stuck in the switch and
    // not in the floor.
    EXPECT_EQ(knife->transform()->parent(), switchObject->transform());
    EXPECT_EQ(door->activations.size(), 1u) << "contact begin and the stick test both reach it";
}

}  // namespace
