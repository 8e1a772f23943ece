// Device haptics: a heavy pulse for a stick and a light one for any other contact of the real
// knife, through the registered vibrator; nothing at all without one or while it is inactive.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/services/Vibrator.h"
#include "game/knife/DeviceVibrators.h"
#include "game/knife/KnifeController.h"
#include "game/knife/KnifeVibrationSystem.h"
#include "game/knife/VibratorBehaviour.h"
#include "game/progression/data/KnifeData.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace knife_test;
using Type = AbstractDeviceVibrator::VibrationType;

// The patterns asked for so far, in the order of the requests; a vibration type is passed on as
// its integer value.
std::vector<int> Pulses() {
    std::vector<int> out;
    for (const auto& r : engine::Vibrator::Get().requests()) out.push_back(r.pattern);
    return out;
}

class KnifeHapticsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        auto* services = engine::GameObject::Create("Services");
        controller = services->AddComponent<KnifeController>();
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        data = std::make_unique<KnifeData>();
        data->levelData.push_back(KnifeLevelData{});
        wood = MakeSurface("Wood", {0, -1, 0}, {4, 1, 1}, materials.Make({}, "Wood"));
        // Hardness 1 makes the knife bounce off, while the default material lets it stick. Both
        // blocks sit in the same place, which does not matter because contacts are passed to the
        // knife by hand.
        metal = MakeSurface("Metal", {0, -1, 0}, {4, 1, 1}, materials.Make({.hardness = 1.0f}, "Metal"));
    }
    // Not part of SetUp, because whether the vibrator is registered before or after the system is
    // created decides if the system listens at all.
    void RegisterVibrator() { DIContainerTestAccess::RegisterAs<AbstractDeviceVibrator>(&vibrator); }
    KnifeVibrationSystem* MakeSystem() {
        return engine::GameObject::Create("Haptics")->AddComponent<KnifeVibrationSystem>();
    }
    // A fresh knife becomes the current one on each call, so a test with two calls also checks
    // that the system follows the change.
    Knife* CurrentKnife() {
        Knife* knife = MakeKnife();
        knife->Init(data.get());
        controller->SetKnife(knife);
        return knife;
    }
    static void Hit(Knife* knife, engine::GameObject* surface) {
        auto c = SyntheticContact::Tip(knife, surface, {0, 1, 0}, 6.0f);
        knife->OnCollisionEnter(c.collision);
    }

    StandInDeviceVibrator vibrator;
    KnifeController* controller = nullptr;
    std::unique_ptr<KnifeData> data;
    Materials materials;
    engine::GameObject* wood = nullptr;
    engine::GameObject* metal = nullptr;
};

TEST_F(KnifeHapticsTest, HeavyForAStickLightForABounce) {
    RegisterVibrator();
    MakeSystem();
    Knife* knife = CurrentKnife();
    Hit(knife, metal);
    ASSERT_FALSE(knife->IsStucked());
    Knife* second = CurrentKnife();
    Hit(second, wood);
    ASSERT_TRUE(second->IsStucked());
    EXPECT_EQ(Pulses(), (std::vector<int>{static_cast<int>(Type::Light), static_cast<int>(Type::Heavy)}));
}

TEST_F(KnifeHapticsTest, WithoutAVibratorNothingListensEvenIfOneComesLater) {
    MakeSystem();
    RegisterVibrator();
    Hit(CurrentKnife(), wood);
    EXPECT_TRUE(Pulses().empty()) << "decided once, when created";
    auto* behaviour = engine::GameObject::Create("Button")->AddComponent<VibratorBehaviour>();
    // A vibrator is registered by now, so the field is cleared by hand to reach the null case, in
    // which Vibrate does nothing.
    behaviour->vibrator = nullptr;
    behaviour->Vibrate();
    EXPECT_TRUE(Pulses().empty());
}

// The system is created while the vibrator is active and the flag is turned off afterwards, so the
// flag must be read at the time of the pulse. The lone Triple at the end shows that the earlier
// hit is dropped, not kept for later.
TEST_F(KnifeHapticsTest, AnInactiveVibratorGivesNoPulse) {
    RegisterVibrator();
    MakeSystem();
    vibrator.Active = false;
    Hit(CurrentKnife(), wood);
    EXPECT_TRUE(Pulses().empty());
    vibrator.Active = true;
    auto* behaviour = engine::GameObject::Create("Button")->AddComponent<VibratorBehaviour>();
    behaviour->vibrationType = Type::Triple;
    behaviour->Vibrate();
    EXPECT_EQ(Pulses(), (std::vector<int>{static_cast<int>(Type::Triple)}));
}

// Runs without the fixture, so the shared request list is cleared by hand first. Being supported
// and making a pulse are separate: the editor's vibrator reports support and still sends none.
TEST(DeviceVibrators, WhatEachBuildReports) {
    EXPECT_FALSE(IOSDeviceVibrator().IsSupported());
    EXPECT_TRUE(EditorDeviceVibrator().IsSupported());
    engine::Vibrator::Get().Clear();
    EditorDeviceVibrator editor;
    editor.Vibrate(Type::Heavy);
    IOSDeviceVibrator ios;
    ios.Vibrate(Type::Heavy);
    EXPECT_TRUE(engine::Vibrator::Get().requests().empty()) << "neither makes a pulse";
}

}  // namespace
