/*
 * Renders a list of tones into 16-bit mono samples. Render sizes a float buffer from the end of
 * the last tone, AddTone adds each tone as wave times envelope, and the sum is clipped and scaled
 * once at the end. The recipes at the bottom only fill in tone lists.
 */
#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float FADE_SECONDS = 0.004f;

// Noise from a fixed linear congruential sequence, so a recipe renders the same every time.
struct NoiseSource {
    uint32_t state = 0x2545F491u;
    float value = 0.0f;
    void Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just under 1.
        value = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// The wave at phase (0 to 1); the noise holds its value until the phase wraps.
float WaveAt(SynthWave wave, float phase, bool wrapped, NoiseSource& noise) {
    // Phase 0, 0.25 and 0.5 give -1, 0 and 1 on the triangle, which then falls back to -1.
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case SynthWave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case SynthWave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case SynthWave::Noise:
            if (wrapped) noise.Next();
            return noise.value;
    }
    return 0.0f;
}

// Volume at time t into a tone: a short linear fade at both ends, the decay in between.
float EnvelopeAt(const SynthTone& tone, float t) {
    // Capped at a quarter of the tone so that the two fades never overlap: a tone of 0.008 s fades
    // over 0.002 s, one of 0.12 s over the full 0.004 s.
    float fade = std::min(FADE_SECONDS, tone.seconds / 4.0f);
    float edge = std::min({1.0f, t / fade, (tone.seconds - t) / fade});
    // With a decay of 25 the volume is down to about 37% after 0.04 s.
    return tone.volume * std::max(edge, 0.0f) * std::exp(-tone.decay * t);
}

void AddTone(const SynthTone& tone, int sampleRate, std::vector<float>& mix) {
    const auto first = static_cast<size_t>(std::lround(std::max(tone.at, 0.0f) * sampleRate));
    // A length of zero or less gives no samples, so the divisions by tone.seconds are not reached.
    const auto count = static_cast<size_t>(std::lround(std::max(tone.seconds, 0.0f) * sampleRate));
    NoiseSource noise;
    // Gives the noise a value for the samples before the first wrap.
    noise.Next();
    float phase = 0.0f;
    // The buffer bound matters because start and length are rounded separately: half a sample each
    // rounds to 1 and 1, while their sum makes a buffer of one sample.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float hz = tone.startHz + (tone.endHz - tone.startHz) * (t / tone.seconds);
        // Phase is accumulated step by step, so the wave stays continuous while the frequency
        // glides. Noise at 4000 Hz wraps, and so changes, about every 11 samples at 44100.
        float next = phase + hz / static_cast<float>(sampleRate);
        mix[first + i] += WaveAt(tone.wave, phase, next >= 1.0f, noise) * EnvelopeAt(tone, t);
        phase = next - std::floor(next);
    }
}

SynthTone Tone(SynthWave wave, float startHz, float endHz, float at, float seconds, float volume,
               float decay) {
    return {wave, startHz, endHz, at, seconds, volume, decay};
}

}  // namespace

// Negative starts and lengths count as 0, as in AddTone. Without tones the result is 0 and Render
// returns an empty vector.
float SynthSound::Seconds() const {
    float end = 0.0f;
    for (const auto& tone : tones)
        end = std::max(end, std::max(tone.at, 0.0f) + std::max(tone.seconds, 0.0f));
    return end;
}

std::vector<int16_t> SynthSound::Render(int sampleRate) const {
    if (sampleRate <= 0) return {};
    std::vector<float> mix(static_cast<size_t>(std::lround(Seconds() * sampleRate)), 0.0f);
    for (const auto& tone : tones) AddTone(tone, sampleRate, mix);
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [](float v) {
        // Clamping first keeps overlapping loud tones from wrapping round in the 16-bit cast.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    return samples;
}

SynthSound SynthSound::Thud() {
    return {{Tone(SynthWave::Sine, 180.0f, 60.0f, 0.0f, 0.12f, 0.6f, 25.0f),
             Tone(SynthWave::Noise, 4000.0f, 1500.0f, 0.0f, 0.03f, 0.25f, 60.0f)}};
}

SynthSound SynthSound::Clink() {
    return {{Tone(SynthWave::Triangle, 1760.0f, 1500.0f, 0.0f, 0.15f, 0.35f, 30.0f),
             Tone(SynthWave::Sine, 2637.0f, 2400.0f, 0.0f, 0.1f, 0.2f, 40.0f)}};
}

SynthSound SynthSound::Coin() {
    return {{Tone(SynthWave::Square, 988.0f, 988.0f, 0.0f, 0.06f, 0.15f, 0.0f),
             Tone(SynthWave::Square, 1319.0f, 1319.0f, 0.06f, 0.18f, 0.15f, 12.0f)}};
}

SynthSound SynthSound::Sparkle() {
    SynthSound sound{{Tone(SynthWave::Noise, 3000.0f, 500.0f, 0.0f, 0.15f, 0.4f, 20.0f)}};
    const float notes[] = {2093.0f, 2637.0f, 3136.0f, 2349.0f, 3520.0f, 2794.0f};
    // Notes start 0.05 s apart but last 0.12 s, so they overlap; the last starts at 0.33 s and
    // ends at 0.45 s.
    for (size_t i = 0; i < std::size(notes); ++i)
        sound.tones.push_back(
            Tone(SynthWave::Sine, notes[i], notes[i], 0.08f + 0.05f * i, 0.12f, 0.15f, 15.0f));
    return sound;
}

SynthSound SynthSound::Fanfare() {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    SynthSound sound;
    for (size_t i = 0; i < std::size(notes); ++i) {
        bool last = i + 1 == std::size(notes);
        // Each note but the last runs 0.02 s into the next, which covers the fades between them;
        // the last rings until 0.86 s.
        sound.tones.push_back(Tone(SynthWave::Triangle, notes[i], notes[i], 0.12f * i, last ? 0.5f : 0.14f,
                                   0.3f, last ? 3.0f : 0.0f));
    }
    return sound;
}

SynthSound SynthSound::Buzz() {
    return {{Tone(SynthWave::Square, 220.0f, 90.0f, 0.0f, 0.25f, 0.2f, 6.0f),
             Tone(SynthWave::Noise, 800.0f, 300.0f, 0.0f, 0.1f, 0.15f, 20.0f)}};
}

SynthSound SynthSound::Click() {
    return {{Tone(SynthWave::Square, 1200.0f, 900.0f, 0.0f, 0.03f, 0.15f, 60.0f)}};
}

}  // namespace engine
