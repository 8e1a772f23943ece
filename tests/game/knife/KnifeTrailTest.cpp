// KnifeTrail on a real knife: shown for throws with its spin direction, the spin in the trail's
// block, kept for the fade delay then shortened to nothing; a new throw starts the fade over.
#include "game/knife/KnifeTrail.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/progression/data/KnifeData.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace knife_test;
using Direction = KnifeTrail::Direction;
// Passed to Frame and Frames so that frame counts read as time: 60 frames are one second.
constexpr float kDt = 1.0f / 60.0f;

// Hangs a KnifeTrail on a real knife and drives it through the knife's own throws, so the tests
// check the renderer's state and not calls on the trail. The timed tests count frames of kDt from
// the throw.
class KnifeTrailTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        data = std::make_unique<KnifeData>();
        data->levelData.push_back(KnifeLevelData{});
        knife = MakeKnife({.angularSpeed = 720.0f});
        knife->Init(data.get());
        surface = MakeSurface("Wood", {0, -1, 0}, {4, 1, 1}, materials.Make({}, "Wood"));
        auto* trailObject = engine::GameObject::Create("Trail");
        // The object stays inactive until knife and trail are set, so whatever the component does
        // on activation finds both.
        trailObject->SetActive(false);
        trailObject->transform()->SetParent(knife->transform(), false);
        trailRenderer = trailObject->AddComponent<engine::TrailRenderer>();
        // The authored length, from which the fade shrinks and to which a new throw returns.
        trailRenderer->SetTime(0.5f);
        trail = trailObject->AddComponent<KnifeTrail>();
        trail->knife = knife;
        trail->trail = trailRenderer;
        trailObject->SetActive(true);
    }
    // Sticks the knife, then throws it to the right (+x) or to the left.
    void Throw(bool right) {
        // The knife is stuck wherever it is now, so a test can throw again while it is still
        // flying.
        knife->PlaceTo(PointOn(surface->transform(), knife->transform()->position(), {0, 1, 0}));
        ASSERT_TRUE(knife->IsStucked());
        Frames(2);
        // The sign of x decides the spin: with angularSpeed 720, a throw to the right spins at
        // -720 and one to the left at 720.
        knife->Throw({right ? 5.0f : -5.0f, 5.0f, 0.0f}, engine::Vector3::forward());
    }
    float ShaderDirection() const {
        // Reads the value back from the renderer, so it shows what the trail really handed over.
        engine::MaterialPropertyBlock b;
        trailRenderer->GetPropertyBlock(b);
        return b.GetFloat(KnifeTrail::DIRECTION_SHADER_ID());
    }

    std::unique_ptr<KnifeData> data;
    Materials materials;
    Knife* knife = nullptr;
    engine::GameObject* surface = nullptr;
    engine::TrailRenderer* trailRenderer = nullptr;
    KnifeTrail* trail = nullptr;
};

TEST(KnifeTrailDirection, FromTheSignOfTheSpin) {
    // Exactly zero is the sole input here without a direction; -0.5 shows that a slow spin still
    // counts.
    EXPECT_EQ(KnifeTrail::FloatToDirection(0.0f), Direction::NONE);
    EXPECT_EQ(KnifeTrail::FloatToDirection(-0.5f), Direction::CLOCKWISE);
    EXPECT_EQ(KnifeTrail::FloatToDirection(720.0f), Direction::COUNTERCLOCKWISE);
}

TEST_F(KnifeTrailTest, HiddenUntilAThrowOfItsDirection) {
    EXPECT_FALSE(trailRenderer->enabled()) << "hidden when created";
    const struct {
        Direction setting;
        bool right;
        bool shown;
    } cases[] = {
        {Direction::ANY, true, true},       {Direction::ANY, false, true},
        {Direction::CLOCKWISE, true, true}, {Direction::CLOCKWISE, false, false},
        {Direction::COUNTERCLOCKWISE, false, true}, {Direction::COUNTERCLOCKWISE, true, false},
        {Direction::NONE, true, false},
    };
    for (const auto& c : cases) {
        // The trace packs the case into one number: the setting times ten, plus one for a throw to
        // the right.
        SCOPED_TRACE(static_cast<int>(c.setting) * 10 + c.right);
        // The case before may have left the trail shown, with its fade still to come. Hiding it
        // here means that a shown trail comes from this case's throw.
        trailRenderer->SetEnabled(false);
        trail->direction = c.setting;
        Throw(c.right);
        EXPECT_EQ(trailRenderer->enabled(), c.shown);
        if (c.shown) {
            EXPECT_EQ(ShaderDirection() < 0.0f, c.right) << "a throw to the right spins clockwise";
            EXPECT_FLOAT_EQ(std::abs(ShaderDirection()), 720.0f) << "the spin itself goes to the shader";
        }
    }
}

TEST_F(KnifeTrailTest, StaysForTheDelayThenShrinksToNothingOverTheFadeTime) {
    engine::GameObject* particleObject = engine::GameObject::Create("Sparks");
    auto* particles = particleObject->AddComponent<engine::ParticleSystem>();
    // Stopped and emptied first, so that playing after the throw is the trail's doing.
    particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    trail->particles = particles;
    Throw(true);
    EXPECT_FLOAT_EQ(trailRenderer->time(), 0.5f);
    Frame(kDt);
    EXPECT_TRUE(particles->isPlaying());
    Frames(55, kDt);
    EXPECT_FLOAT_EQ(trailRenderer->time(), 0.5f) << "untouched for the delay";
    // 1 + 55 + 35 = 91 frames are 1.517 s. With one second of delay and one of fade, 0.5 * (1 -
    // 0.517) is about 0.242, inside the tolerance around 0.25. The last 35 frames reach 2.1 s,
    // past the end.
    Frames(35, kDt);  // 1.5 s after the throw: half way through the fade
    EXPECT_NEAR(trailRenderer->time(), 0.25f, 0.02f);
    EXPECT_TRUE(trailRenderer->enabled());
    Frames(35, kDt);
    EXPECT_FALSE(trailRenderer->enabled()) << "hidden once the fade is done";
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_FALSE(trail->IsFading());
}

TEST_F(KnifeTrailTest, ANewThrowCancelsTheRunningFade) {
    Throw(true);
    // 80 frames are 1.33 s, a third of the way through the fade.
    Frames(60 + 20, kDt);  // into the fade
    ASSERT_LT(trailRenderer->time(), 0.5f);
    Throw(false);
    EXPECT_FLOAT_EQ(trailRenderer->time(), 0.5f) << "the authored time comes back";
    // 50 frames are 0.83 s, still within the new throw's delay. The first throw is then more than
    // 2.1 s old, so its fade would have finished and hidden the trail had it gone on.
    Frames(50, kDt);
    EXPECT_FLOAT_EQ(trailRenderer->time(), 0.5f) << "the old fade no longer shortens the new trail";
    EXPECT_TRUE(trailRenderer->enabled()) << "nor hides it";
}

TEST_F(KnifeTrailTest, NoFadeTimeHidesAtTheEndOfTheDelay) {
    trail->fadeTime = 0.0f;
    trail->fadeDelay = 0.1f;
    Throw(true);
    // Ten frames are 0.167 s, past the delay of 0.1 s. The NaN check below guards the division of
    // elapsed time by a fade time of zero.
    Frames(10, kDt);
    EXPECT_FALSE(trailRenderer->enabled());
    EXPECT_FALSE(std::isnan(trailRenderer->time()));
}

TEST_F(KnifeTrailTest, DisablingHidesTheTrail) {
    Throw(true);
    ASSERT_TRUE(trailRenderer->enabled());
    // No frame runs between this call and the check, so the trail must hide at once.
    trail->SetEnabled(false);
    EXPECT_FALSE(trailRenderer->enabled());
}

}  // namespace
