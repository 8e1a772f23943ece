#pragma once
// The synthesized sounds that are playing, mixed into the audio device's buffer. A fixed set of
// voices, so starting a sound allocates nothing. Not locked: the caller holds the device's lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SynthMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;
    static constexpr size_t MAX_VOICES = 16;

    // Starts a sound on an object; when every voice is busy, the one that has played longest gives way.
    void Play(Samples samples, uint64_t objectId);
    // Stops the sounds started on one object.
    void Stop(uint64_t objectId);
    void StopAll();
    size_t Playing() const;
    // Writes the next frames (mono): the sum of the voices, clipped; finished voices free themselves.
    void Mix(int16_t* out, size_t frames);

private:
    struct Voice {
        Samples samples;
        size_t position = 0;
        uint64_t objectId = 0;
    };
    Voice& FreeVoice();

    std::array<Voice, MAX_VOICES> voices_;
};

}  // namespace engine
