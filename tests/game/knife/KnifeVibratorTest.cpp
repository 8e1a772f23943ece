// KnifeVibrator on a real knife: a stick wobbles the model about the contact point by the curve
// times the impact's share; a placement cuts it, the next throw resets it; dead targets do not.
#include "game/knife/KnifeVibrator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/progression/data/KnifeData.h"
#include "game/world/damage/DamagableObject.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace knife_test;
using engine::Vector3;

// The fixture hangs a model with the vibrator under one knife. Tests hand the knife made-up
// contacts and read the wobble as the model's turn away from its rest pose.
class KnifeVibratorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        data = std::make_unique<KnifeData>();
        data->levelData.push_back(KnifeLevelData{});
        knife = MakeKnife({.angularSpeed = 360.0f});
        knife->Init(data.get());
        model = engine::GameObject::Create("Model");
        model->transform()->SetParent(knife->transform(), false);
        model->transform()->SetLocalPosition({0, 0.1f, 0});
        // The model stays inactive while the vibrator gets its knife, root and curve, so it is
        // first enabled with all of them in place.
        model->SetActive(false);
        vibrator = model->AddComponent<KnifeVibrator>();
        vibrator->knife = knife;
        vibrator->vibrationRoot = model->transform();
        // Up to 10 degrees at 0.1 s, back to 0 at 0.5 s.
        vibrator->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.1f, 10.0f);
        vibrator->curve.AddKey(engine::Keyframe(0.5f, 0.0f));
        vibrator->minCollisionSpeed = 2.0f;
        // This range counts from the minimum, so the full share comes at 2 + 10 = 12, not at 10:
        // speed 7 gives (7 - 2) / 10 = 0.5.
        vibrator->maxCollisionSpeed = 10.0f;
        model->SetActive(true);
        wood = MakeSurface("Wood", {0, -1, 0}, {4, 1, 1}, materials.Make({}, "Wood"));
    }
    void Stick(engine::GameObject* surface, float speed) {
        auto c = SyntheticContact::Tip(knife, surface, {0, 1, 0}, speed);
        // Calling the handler directly gives the impact exactly the wanted speed, with no physics
        // step in between.
        knife->OnCollisionEnter(c.collision);
    }
    // The angle has no sign, so it shows how far the model is turned but not which way.
    float Angle() const { return engine::Quaternion::Angle(model->transform()->localRotation(), engine::Quaternion::identity()); }

    std::unique_ptr<KnifeData> data;
    Materials materials;
    Knife* knife = nullptr;
    engine::GameObject* model = nullptr;
    KnifeVibrator* vibrator = nullptr;
    engine::GameObject* wood = nullptr;
};

TEST_F(KnifeVibratorTest, AmplitudeGrowsWithTheSpeedAboveTheMinimum) {
    const struct {
        float speed, share;
    } cases[] = {{1.0f, 0.0f}, {2.0f, 0.0f}, {7.0f, 0.5f}, {12.0f, 1.0f}, {40.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(vibrator->Amplitude(c.speed), c.share) << c.speed;
    vibrator->maxCollisionSpeed = 0.0f;
    EXPECT_FLOAT_EQ(vibrator->Amplitude(2.5f), 1.0f) << "no range: any speed above the minimum is full";
    EXPECT_FLOAT_EQ(vibrator->Amplitude(2.0f), 0.0f);
}

TEST_F(KnifeVibratorTest, AStickWobblesByTheCurveTimesTheShareAndComesBack) {
    // The peak is the curve's 10 degrees times the share: speed 3 gives (3 - 2) / 10 = 0.1, so 1
    // degree.
    const struct {
        float speed, peak;
    } cases[] = {{3.0f, 1.0f}, {7.0f, 5.0f}, {12.0f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        knife = MakeKnife({.angularSpeed = 360.0f});
        knife->Init(data.get());
        model->transform()->SetParent(knife->transform(), false);
        vibrator->knife = knife;
        // Switching the vibrator off and on runs its enabling again, now with the new knife; the
        // earlier one is already stuck.
        vibrator->SetEnabled(false);
        vibrator->SetEnabled(true);
        Stick(wood, c.speed);
        ASSERT_TRUE(knife->IsStucked());
        EXPECT_TRUE(vibrator->IsPlaying());
        Frames(6);  // 0.1 s: the curve's peak
        // The tolerance catches a frame too few: at speed 12 that would read 10 * 5 / 6 = 8.33
        // degrees.
        EXPECT_NEAR(Angle(), c.peak, 0.6f);
        // 36 frames in all are 0.6 s, past the curve's last key at 0.5 s.
        Frames(30);
        EXPECT_FALSE(vibrator->IsPlaying());
        EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
        // Turning about the contact point also shifts the model, so its position has to come back
        // as well as its rotation.
        EXPECT_NEAR(model->transform()->localPosition().y, 0.1f, 1e-5f) << "back to where it was";
    }
}

TEST_F(KnifeVibratorTest, APlacementCutsTheWobbleAndTheNextThrowResetsIt) {
    Stick(wood, 12.0f);
    Frames(4);
    const float cut = Angle();
    ASSERT_GT(cut, 1.0f);
    // Raising the event alone informs its listeners without moving the knife as a real placement
    // would.
    knife->Placed.Raise(PointOn(wood->transform(), {0, -0.5f, 0}, {0, 1, 0}));
    // 40 frames outlast the whole curve, so a wobble still running would have returned to 0 by
    // then.
    Frames(40);
    EXPECT_NEAR(Angle(), cut, 1e-3f) << "stopped where it was, no reset";
    EXPECT_TRUE(vibrator->IsPlaying());
    knife->Throw({5, 5, 0}, Vector3::forward());
    EXPECT_FALSE(vibrator->IsPlaying());
    EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
}

TEST_F(KnifeVibratorTest, AStickIntoADeadTargetDoesNotWobble) {
    auto* corpse = MakeSurface("Corpse", {0, -1, 0}, {4, 1, 1}, materials.Make({}, "Flesh"));
    corpse->SetActive(false);
    auto* damagable = corpse->AddComponent<DamagableObject>();
    damagable->SetMaxHealth(1);
    corpse->SetActive(true);
    damagable->ApplyDamage(DamageData(5, DamagePowerType::Normal, false));
    ASSERT_FALSE(damagable->IsAlive());
    bool reacted = false;
    // Without this check the test would also pass for a knife that merely bounced off.
    knife->ReactedToCollision.Subscribe([&](const CollisionInfo& info) { reacted = info.isStucked; });
    Stick(corpse, 12.0f);
    ASSERT_TRUE(reacted) << "the knife did stick";
    EXPECT_FALSE(vibrator->IsPlaying());
    Frames(6);
    EXPECT_NEAR(Angle(), 0.0f, 1e-4f);
}

}  // namespace
