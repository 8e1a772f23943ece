/*
 * Drives the mixer through its public calls and compares the mixed samples with exact numbers.
 * Constant-valued sounds make a sum easy to predict, so a wrong voice, a missed clip or a stale
 * sample shows up as a different value. A sound is started with an object number, and later stops
 * are made by that number. Time moves only when frames are mixed, so the order of Play and Mix
 * decides how far a voice has got.
 */
#include "engine/audio/SynthMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

SynthMixer::Samples Constant(int16_t value, size_t frames) {
    return std::make_shared<const std::vector<int16_t>>(frames, value);
}

std::vector<int16_t> Mix(SynthMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames, 12345);  // filled, so the mixer must write every frame
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SynthMixer, SumsVoicesAndClipsTheSum) {
    SynthMixer mixer;
    mixer.Play(Constant(1000, 4), 1);
    mixer.Play(Constant(2000, 4), 2);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{3000, 3000}));

    SynthMixer loud;
    loud.Play(Constant(30000, 2), 1);
    loud.Play(Constant(30000, 2), 1);
    // Frame 0 adds two times 30000 and four times -30000, which is -60000 and clips to -32768. The
    // negative sounds last one frame, so frame 1 is 60000 and clips to 32767.
    loud.Play(Constant(-30000, 1), 2);
    loud.Play(Constant(-30000, 1), 2);
    loud.Play(Constant(-30000, 1), 2);
    loud.Play(Constant(-30000, 1), 2);
    EXPECT_EQ(Mix(loud, 2), (std::vector<int16_t>{-32768, 32767}));
}

TEST(SynthMixer, FinishedSoundsFreeTheirVoiceAndFallSilent) {
    SynthMixer mixer;
    mixer.Play(Constant(500, 3), 1);
    EXPECT_EQ(mixer.Playing(), 1u);
    EXPECT_EQ(Mix(mixer, 5), (std::vector<int16_t>{500, 500, 500, 0, 0}));
    EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(SynthMixer, StopEndsOnlyTheObjectsSounds) {
    SynthMixer mixer;
    mixer.Play(Constant(100, 10), 7);
    mixer.Play(Constant(100, 10), 7);
    mixer.Play(Constant(40, 10), 8);
    mixer.Stop(7);
    EXPECT_EQ(mixer.Playing(), 1u);
    EXPECT_EQ(Mix(mixer, 1), std::vector<int16_t>{40});
    mixer.StopAll();
    EXPECT_EQ(mixer.Playing(), 0u);
    EXPECT_EQ(Mix(mixer, 1), std::vector<int16_t>{0});
}

TEST(SynthMixer, AFullMixerDropsTheSoundThatPlayedLongest) {
    SynthMixer mixer;
    mixer.Play(Constant(1, 100), 1);
    Mix(mixer, 10);  // the first voice is ahead of all the others
    // Counts from 1 because object 1 already holds a voice: this fills the mixer exactly, and the
    // Play after the loop is the one that needs a voice taken away.
    for (size_t i = 1; i < SynthMixer::MAX_VOICES; ++i) mixer.Play(Constant(1, 100), 2);
    mixer.Play(Constant(1, 100), 3);

    EXPECT_EQ(mixer.Playing(), SynthMixer::MAX_VOICES);
    mixer.Stop(2);
    mixer.Stop(3);
    EXPECT_EQ(mixer.Playing(), 0u);  // object 1's sound was the one replaced
}

TEST(SynthMixer, EmptySoundsAreIgnored) {
    SynthMixer mixer;
    mixer.Play(nullptr, 1);
    mixer.Play(std::make_shared<const std::vector<int16_t>>(), 1);
    EXPECT_EQ(mixer.Playing(), 0u);
}

}  // namespace
}  // namespace engine
