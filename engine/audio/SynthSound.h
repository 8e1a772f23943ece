#pragma once
// A short sound made from a few tones, rendered to samples at start-up: the stand-in for the
// middleware's sound banks on the desktop, so no sound files are needed.
#include <cstdint>
#include <vector>

namespace engine {

enum class SynthWave : uint8_t { Sine, Square, Triangle, Noise };

// One tone: a wave gliding from startHz to endHz. For Noise the frequency is how often it changes.
struct SynthTone {
    SynthWave wave = SynthWave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float at = 0.0f;       // start, in seconds from the start of the sound
    float seconds = 0.1f;  // length
    float volume = 0.3f;   // peak, 0 to 1
    float decay = 0.0f;    // exponential fall per second; 0 holds the volume to the end
};

struct SynthSound {
    std::vector<SynthTone> tones;  // mixed together, each at its own start

    // The end of the last tone.
    float Seconds() const;
    // Mono 16-bit samples. Each tone fades in and out over a few milliseconds, so nothing clicks;
    // the same recipe always gives the same samples.
    std::vector<int16_t> Render(int sampleRate) const;

    // Ready-made recipes.
    static SynthSound Thud();     // a low knock: something sinking into wood
    static SynthSound Clink();    // a bright metallic bounce
    static SynthSound Coin();     // two quick rising notes
    static SynthSound Sparkle();  // a pop, then a shower of high notes
    static SynthSound Fanfare();  // a rising major arpeggio
    static SynthSound Buzz();     // a falling harsh tone
    static SynthSound Click();    // a short tick
};

}  // namespace engine
