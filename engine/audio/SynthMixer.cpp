/*
 * Mixes one-shot sounds from a fixed array of voices, where a null samples pointer marks an idle
 * voice. Play fills a voice, and Mix advances the busy ones and frees each after its last sample.
 */
#include "engine/audio/SynthMixer.h"

#include <algorithm>
#include <limits>

namespace engine {

void SynthMixer::Play(Samples samples, uint64_t objectId) {
    // Mix reads a sample before it tests for the end, so an empty buffer must not reach a voice.
    if (!samples || samples->empty()) return;
    Voice& voice = FreeVoice();
    voice.samples = std::move(samples);
    voice.position = 0;
    voice.objectId = objectId;
}

SynthMixer::Voice& SynthMixer::FreeVoice() {
    auto idle = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.samples; });
    if (idle != voices_.end()) return *idle;
    // Position counts the samples already played, so the largest is the longest running.
    return *std::max_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.position < b.position; });
}

void SynthMixer::Stop(uint64_t objectId) {
    for (auto& voice : voices_)
        if (voice.samples && voice.objectId == objectId) voice.samples.reset();
}

void SynthMixer::StopAll() {
    for (auto& voice : voices_) voice.samples.reset();
}

size_t SynthMixer::Playing() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
}

void SynthMixer::Mix(int16_t* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        int32_t sum = 0;
        for (auto& voice : voices_) {
            if (!voice.samples) continue;
            sum += (*voice.samples)[voice.position];
            if (++voice.position == voice.samples->size()) voice.samples.reset();
        }
        // The 32-bit sum cannot overflow: 16 voices at 32767 make 524272, clipped here to 32767.
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(),
                                                          std::numeric_limits<int16_t>::max()));
    }
}

}  // namespace engine
