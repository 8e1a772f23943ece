/*
 * Renders small synthesised sounds to 16-bit samples and measures the result instead of comparing
 * it with stored audio. Tones go into a SynthSound, Render turns them into samples at a given
 * rate, and two helpers read the pitch from sign changes and the loudness from the largest sample.
 * Later tests run the same length and loudness limits over the ready-made sounds.
 */
#include "engine/audio/SynthSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int RATE = 44100;

SynthTone Tone(SynthWave wave, float startHz, float endHz, float at, float seconds, float volume = 0.5f,
               float decay = 0.0f) {
    return {wave, startHz, endHz, at, seconds, volume, decay};
}

// Estimates pitch: a steady wave changes sign twice a period, so crossings divided by twice the
// duration give the frequency. Zero counts as positive, so silence adds no crossings.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int count = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
    return count;
}

// Widens to int before taking the absolute value, so that -32768 gives 32768, which int16_t can't
// hold.
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(SynthSound, LastsUntilItsLastToneEnds) {
    SynthSound sound{
        {Tone(SynthWave::Sine, 440, 440, 0.0f, 0.2f), Tone(SynthWave::Square, 880, 880, 0.1f, 0.4f)}};
    // The second tone starts at 0.1 s and lasts 0.4 s, so it sets the length of 0.5 s: 22050
    // samples at 44100 Hz and 4000 at 8000 Hz.
    EXPECT_FLOAT_EQ(sound.Seconds(), 0.5f);
    EXPECT_EQ(sound.Render(RATE).size(), static_cast<size_t>(RATE / 2));
    EXPECT_EQ(sound.Render(8000).size(), 4000u);
}

TEST(SynthSound, NothingToRenderGivesNoSamples) {
    EXPECT_TRUE(SynthSound{}.Render(RATE).empty());
    EXPECT_TRUE(SynthSound::Click().Render(0).empty());
}

// 441 Hz for one second crosses zero twice a period.
TEST(SynthSound, SineHasItsFrequencyAndVolume) {
    auto s = SynthSound{{Tone(SynthWave::Sine, 441, 441, 0.0f, 1.0f, 0.5f)}}.Render(RATE);
    EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 882, 2);
    EXPECT_NEAR(Peak(s, 0, s.size()), 0.5 * 32767, 100);
}

TEST(SynthSound, GlideRisesFromStartToEndFrequency) {
    auto s = SynthSound{{Tone(SynthWave::Triangle, 200, 800, 0.0f, 1.0f)}}.Render(RATE);
    const size_t tenth = s.size() / 10;
    int first = ZeroCrossings(s, 0, tenth);
    int last = ZeroCrossings(s, s.size() - tenth, s.size());
    // The glide gains 600 Hz in a second, so it goes from 200 to 260 Hz in the first tenth. A mean
    // of 230 Hz over 0.1 s gives 46 crossings; the last tenth, from 740 to 800 Hz, gives 154.
    EXPECT_NEAR(first, 2 * 0.1 * 230, 10);  // mean frequency over the first tenth: 230 Hz
    EXPECT_NEAR(last, 2 * 0.1 * 770, 10);
}

// A sound that starts or stops at full level clicks.
TEST(SynthSound, TonesFadeInAndOut) {
    auto s = SynthSound{{Tone(SynthWave::Square, 300, 300, 0.0f, 0.2f, 0.8f)}}.Render(RATE);
    EXPECT_LT(std::abs(s.front()), 500);
    EXPECT_LT(std::abs(s.back()), 500);
    EXPECT_GT(Peak(s, 0, s.size()), 0.79 * 32767);
}

TEST(SynthSound, DecayLowersTheLevelOverTime) {
    auto s = SynthSound{{Tone(SynthWave::Sine, 500, 500, 0.0f, 0.4f, 0.8f, 10.0f)}}.Render(RATE);
    const size_t quarter = s.size() / 4;
    EXPECT_LT(Peak(s, 3 * quarter, s.size()), Peak(s, 0, quarter) / 10);
}

TEST(SynthSound, DelayedToneIsSilentBeforeItsStart) {
    auto s = SynthSound{{Tone(SynthWave::Sine, 500, 500, 0.25f, 0.25f)}}.Render(RATE);
    EXPECT_EQ(Peak(s, 0, s.size() / 2), 0);
    EXPECT_GT(Peak(s, s.size() / 2, s.size()), 10000);
}

TEST(SynthSound, OverlappingTonesAreClippedNotWrapped) {
    auto s = SynthSound{{Tone(SynthWave::Square, 100, 100, 0.0f, 0.2f, 0.9f),
                         Tone(SynthWave::Square, 100, 100, 0.0f, 0.2f, 0.9f)}}
                 .Render(RATE);
    // Both tones are high for the first half period: the sum stays at the top instead of turning negative.
    for (size_t i = 200; i < 220; ++i) EXPECT_EQ(s[i], 32767) << i;
}

TEST(SynthSound, NoiseIsAudibleAndTheSameEveryTime) {
    SynthSound noise{{Tone(SynthWave::Noise, 5000, 5000, 0.0f, 0.1f)}};
    auto first = noise.Render(RATE);
    EXPECT_EQ(first, noise.Render(RATE));
    EXPECT_GT(Peak(first, 0, first.size()), 5000);
    EXPECT_GT(ZeroCrossings(first, 0, first.size()), 100);
}

struct Preset {
    const char* name;
    SynthSound (*make)();
};

class SynthPresetTest : public ::testing::TestWithParam<Preset> {};

// Stand-ins for short effects: heard, brief, and never at full scale on their own.
TEST_P(SynthPresetTest, IsShortAndAudible) {
    SynthSound sound = GetParam().make();
    auto s = sound.Render(RATE);
    EXPECT_GT(sound.Seconds(), 0.02f);
    EXPECT_LE(sound.Seconds(), 1.0f);
    EXPECT_GT(Peak(s, 0, s.size()), 3000);
    EXPECT_LT(Peak(s, 0, s.size()), 32767);
}

// The last argument names each case after its preset. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthPresetTest,
    ::testing::Values(Preset{"Thud", &SynthSound::Thud}, Preset{"Clink", &SynthSound::Clink},
                      Preset{"Coin", &SynthSound::Coin}, Preset{"Sparkle", &SynthSound::Sparkle},
                      Preset{"Fanfare", &SynthSound::Fanfare}, Preset{"Buzz", &SynthSound::Buzz},
                      Preset{"Click", &SynthSound::Click}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
