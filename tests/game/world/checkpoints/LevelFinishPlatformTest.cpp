/*
 * Tests when a finish platform celebrates: a contact that is stuck and lies inside the platform's
 * area starts the animation, the confetti and three sounds, while other contacts start nothing.
 * The fixture builds the object tree while it is inactive, wires the references and then activates
 * it. Contacts are raised directly on the collision object's event, so no physics is involved.
 * Results are read from the animator's state, the particle systems and the audio engine's record
 * of calls.
 */
#include "game/world/checkpoints/LevelFinishPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioId.h"
#include "engine/render/AnimatorController.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// A platform at the origin whose stuck area is the strip x in [-1, 1), y in [0.5, 1.5),
// with an animator that goes from "Idle" to "Active" on "Activate" and confetti under it.
class LevelFinishPlatformTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The record is shared between tests, and calls left from an earlier one could end up in
        // the comparisons.
        engine::AudioEngine::ClearRecord();
        platformObject = GameObject::Create("FinishPlatform");
        // Stays inactive until the references are assigned, so that the platform's first enable
        // already finds its collision object, area, animator and effect.
        platformObject->SetActive(false);
        collisionObject = platformObject->AddComponent<CollisionObject>();
        animator = platformObject->AddComponent<engine::Animator>();
        animator->SetController(&Controller());
        platform = platformObject->AddComponent<LevelFinishPlatform>();

        GameObject* area = GameObject::Create("StuckArea");
        area->transform()->SetParent(platformObject->transform());
        area->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        auto* rect = area->AddComponent<RectArea>();
        // Centred on (0, 1), a size of 2 by 1 reaches from -1 to 1 in x and from 0.5 to 1.5 in y.
        rect->size = {2.0f, 1.0f};

        GameObject* confettiObject = GameObject::Create("Confetti");
        confettiObject->transform()->SetParent(platformObject->transform());
        confetti = confettiObject->AddComponent<engine::ParticleSystem>();
        // The activation at the end of SetUp would otherwise start the effect, and isPlaying would
        // be true without a contact.
        confetti->main().playOnAwake = false;
        // A second system below the confetti, to check that starting the effect reaches its
        // children too.
        GameObject* sparks = GameObject::Create("Sparks");
        sparks->transform()->SetParent(confettiObject->transform());
        sparksOfConfetti = sparks->AddComponent<engine::ParticleSystem>();
        sparksOfConfetti->main().playOnAwake = false;

        platform->collisionObject = collisionObject;
        platform->stuckArea = rect;
        platform->animator = animator;
        platform->activationEffect = confetti;
        platformObject->SetActive(true);
    }
    // Each call replaces the controller owned by the fixture and so destroys the one before, which
    // an animator may still use; SetUp calls it once. The reference stays good as long as the
    // fixture's member is not replaced.
    engine::AnimatorController& Controller() {
        controller = std::make_unique<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        layer.states = {{"Idle", ""}, {"Active", ""}};
        engine::AnimatorTransition activate;
        activate.from = "Idle";
        activate.to = "Active";
        // The trigger is the only condition on the only transition, so reaching "Active" shows
        // that the platform has set it.
        activate.conditions = {{"Activate", engine::AnimatorConditionMode::If, 0}};
        layer.transitions = {activate};
        controller->layers.push_back(layer);
        controller->parameters = {{"Activate", engine::AnimatorParameterType::Trigger}};
        return *controller;
    }
    // Fills in just the stuck flag and the contact point, the two things the cases vary.
    void Contact(bool stuck, engine::Vector3 point) {
        CollisionInfo info;
        info.isStucked = stuck;
        info.contact.point = point;
        collisionObject->Collided.Raise(info);
    }
    // The events posted on the platform's object, in order.
    std::vector<uint32_t> PostedEvents() const {
        // Filtering by kind and by object keeps sounds posted elsewhere, and other kinds of audio
        // call, out of the comparison.
        std::vector<uint32_t> ids;
        for (const auto& call : engine::AudioEngine::Record())
            if (call.kind == engine::AudioCallKind::PostEvent &&
                call.objectId == platformObject->GetInstanceID())
                ids.push_back(call.id);
        return ids;
    }
    bool Active() const { return animator->GetCurrentAnimatorStateInfo(0).IsName("Active"); }

    // Listed in the order they have to be posted, since the vectors are compared element by
    // element.
    const std::vector<uint32_t> celebration{engine::AudioIdFromName("FINISHPLATFORM_ACTIVATE"),
                                            engine::AudioIdFromName("CONFETTI_LOOP"),
                                            engine::AudioIdFromName("CONFETTI_BOOM")};
    std::unique_ptr<engine::AnimatorController> controller;
    GameObject* platformObject = nullptr;
    CollisionObject* collisionObject = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    engine::ParticleSystem* sparksOfConfetti = nullptr;
    LevelFinishPlatform* platform = nullptr;
};

struct ContactCase {
    // Becomes part of the generated test's name, so it has to be unique among the cases and free
    // of spaces and punctuation.
    const char* name;
    bool stuck;
    engine::Vector3 point;
    bool celebrates;
};

class LevelFinishPlatformContactTest : public LevelFinishPlatformTest,
                                       public ::testing::WithParamInterface<ContactCase> {};

TEST_P(LevelFinishPlatformContactTest, OnlyAKnifeStuckInsideTheAreaCelebrates) {
    const ContactCase& c = GetParam();
    Contact(c.stuck, c.point);
    // Gives the animator an update in which to take the transition before its state is read.
    Frame();
    EXPECT_EQ(Active(), c.celebrates);
    EXPECT_EQ(confetti->isPlaying(), c.celebrates);
    EXPECT_EQ(sparksOfConfetti->isPlaying(), c.celebrates);
    // For a case without celebration the expected list is empty, so even a single sound fails it.
    EXPECT_EQ(PostedEvents(), c.celebrates ? celebration : std::vector<uint32_t>{});
}

// Each rejected case breaks one condition only: 1.5 lies beyond the right edge at 1, 0.2 lies
// under the lower edge at 0.5, and the bounce uses the same point as the accepted case but is not
// stuck.
INSTANTIATE_TEST_SUITE_P(FinishPlatform, LevelFinishPlatformContactTest,
                         ::testing::Values(ContactCase{"StuckInside", true, {0.5f, 1.2f, 0.0f}, true},
                                           ContactCase{"StuckOutside", true, {1.5f, 1.2f, 0.0f}, false},
                                           ContactCase{"StuckBelowTheArea", true, {0.0f, 0.2f, 0.0f}, false},
                                           ContactCase{"BounceInside", false, {0.5f, 1.2f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFinishPlatformTest, EnablingAgainDoesNotCelebrateTwice) {
    platform->SetEnabled(false);
    // The centre of the area, a contact that would count if the platform were enabled.
    Contact(true, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(PostedEvents().empty());

    platform->SetEnabled(true);
    // The platform has now been enabled twice. A subscription left over from the first time could
    // show as repeated ids in this exact comparison.
    Contact(true, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(PostedEvents(), celebration);
}

}  // namespace
