// ToonBlinker: the overlay flashes at the start pace while more than the effect duration is
// left, then speeds towards the end pace, and ends (or is disabled) clear.
#include "game/world/objects/effects/ToonBlinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/objects/effects/ToonShaderData.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kClear{0, 0, 0, 0};

// A blinker and the shader data it colours share one object. The tests read the colour from the
// data component, frame by frame, so they see what the blinker set and not its inner timers.
class ToonBlinkerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = engine::GameObject::Create("Charge");
        data = go->AddComponent<ToonShaderData>();
        blinker = go->AddComponent<ToonBlinker>();
        blinker->blinkColor = kRed;
    }
    // Game times at which the overlay flipped during the blink (not the clear at its end).
    std::vector<double> Flips(int frames) {
        std::vector<double> out;
        engine::Color last = data->overlayColor;
        for (int i = 0; i < frames; ++i) {
            // Read before the step, so every flip carries the time at which its frame began. The
            // shift is the same for all, and the gaps between flips stay true.
            const double before = engine::Time::time;
            Frame(kDt);
            // The clear at the end also changes the colour, but by then the blinker has stopped;
            // counting it would add a false last gap.
            if (data->overlayColor != last && blinker->IsPlaying()) out.push_back(before);
            last = data->overlayColor;
        }
        return out;
    }
    ToonShaderData* data = nullptr;
    ToonBlinker* blinker = nullptr;
};

TEST_F(ToonBlinkerTest, KeepsTheStartPaceUntilTheDurationIsLeftThenSpeedsUp) {
    blinker->effectDuration = 1.0f;
    // Three seconds in all with a last stretch of one: gaps of 0.3 for about two seconds, then
    // shrinking towards 0.1.
    blinker->PlayEffect(3.0f, 0.3f, 0.1f);
    // 200 frames are 3.33 seconds, enough to pass the end.
    const std::vector<double> flips = Flips(200);
    ASSERT_GE(flips.size(), 10u);
    std::vector<double> early, late;
    // A gap is filed by the flip that closes it. The limit of 1.9 lies just under the turn at 2.0,
    // so early gaps hold none of the speeding up.
    for (size_t i = 1; i < flips.size(); ++i) (flips[i] < 1.9 ? early : late).push_back(flips[i] - flips[i - 1]);
    ASSERT_GE(early.size(), 5u);
    // The blinker can act only on a frame, so a gap may run over by up to two steps: 0.299 to
    // 0.334 passes.
    for (double gap : early) EXPECT_NEAR(gap, 0.3 + kDt, kDt + 1e-3);
    ASSERT_GE(late.size(), 3u);
    EXPECT_LT(late.back(), 0.2);
    EXPECT_GE(late.back(), 0.1 - 1e-3);
    for (size_t i = 1; i < late.size(); ++i) EXPECT_LE(late[i], late[i - 1] + 1e-6) << "never slower again";
    EXPECT_FALSE(blinker->IsPlaying());
    EXPECT_EQ(data->overlayColor, kClear) << "ends clear";
}

TEST_F(ToonBlinkerTest, FirstFrameFlashesAndANewPlayRestarts) {
    blinker->PlayEffect(1.0f);
    Frame(kDt);
    EXPECT_EQ(data->overlayColor, kRed);
    // 21 frames are 0.35 of the 1 second, so this clear is a pause between flashes and not the end
    // of the effect.
    Frames(20, kDt);
    EXPECT_EQ(data->overlayColor, kClear);
    blinker->PlayEffect(1.0f);
    Frame(kDt);
    EXPECT_EQ(data->overlayColor, kRed) << "restarted from its first flash";
}

TEST_F(ToonBlinkerTest, DisablingClearsAndStops) {
    blinker->PlayEffect(2.0f);
    Frame(kDt);
    ASSERT_EQ(data->overlayColor, kRed);
    blinker->SetEnabled(false);
    EXPECT_EQ(data->overlayColor, kClear);
    // Only about one of the two seconds has passed after these frames, so an effect that was
    // merely paused or hidden would still be playing.
    Frames(60, kDt);
    EXPECT_EQ(data->overlayColor, kClear);
    EXPECT_FALSE(blinker->IsPlaying());
}

TEST_F(ToonBlinkerTest, ZeroEffectDurationKeepsTheStartPace) {
    blinker->effectDuration = 0.0f;
    // With no stretch to speed up in, the end pace of 0.05 must not show in any gap, even close to
    // the end at 1.5 seconds.
    blinker->PlayEffect(1.5f, 0.2f, 0.05f);
    const std::vector<double> flips = Flips(100);
    ASSERT_GE(flips.size(), 4u);
    for (size_t i = 1; i < flips.size(); ++i) {
        EXPECT_FALSE(std::isnan(flips[i]));
        EXPECT_NEAR(flips[i] - flips[i - 1], 0.2 + kDt, kDt + 1e-3);
    }
}

}  // namespace
