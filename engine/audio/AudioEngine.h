#pragma once
// The sound-event middleware stand-in: events, states, switches and game parameters by
// 32-bit id, posted on a scene object. Every call is recorded (tests and the debug log read
// the record); where a mapping exists, a short synthesized sound is played through SDL.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
struct SynthSound;

enum class AudioCallKind : uint8_t { PostEvent, SetState, SetSwitch, SetParameter, StopAll, Suspend, WakeUp };

struct AudioCall {
    AudioCallKind kind = AudioCallKind::PostEvent;
    uint32_t id = 0;        // event, state group, switch group or parameter
    uint32_t value = 0;     // state or switch value
    float amount = 0.0f;    // parameter value
    uint64_t objectId = 0;  // instance id of the object posted on; 0 for global calls
};

class AudioEngine {
public:
    // Runs the event's bus action, then plays its synthesized sound when it has one, its bus is not
    // muted and the output is open.
    static void PostEvent(uint32_t eventId, GameObject* gameObject);
    // States, switches and parameters are only recorded: no synthesized sound depends on them.
    static void SetState(uint32_t groupId, uint32_t stateId);
    static void SetSwitch(uint32_t groupId, uint32_t valueId, GameObject* gameObject);
    static void SetParameter(uint32_t parameterId, float value, GameObject* gameObject);
    // Stops the sounds posted on the object; with no object, every sound.
    static void StopAll(GameObject* gameObject);
    // Pause and resume the whole output; events posted while suspended stay silent.
    static void Suspend();
    static void WakeUp();

    // The current value of a state group, 0 when never set.
    static uint32_t GetState(uint32_t groupId);
    // The value of a switch group on an object, 0 when never set there.
    static uint32_t GetSwitch(uint32_t groupId, const GameObject* gameObject);
    // Forgets every state, switch value and bus mute and the record, as at start; the sounds and
    // the events' bus actions stay mapped.
    static void Reset();

    // Calls since the last ClearRecord, oldest first (bounded; the oldest are dropped).
    static const std::vector<AudioCall>& Record();
    static void ClearRecord();

    // Gives an event a synthesized sound (rendered once, here) on a bus (0: none); a second mapping
    // replaces the first.
    static void MapEvent(uint32_t eventId, const SynthSound& sound, uint32_t busId = 0);
    static void UnmapEvent(uint32_t eventId);
    static bool IsMapped(uint32_t eventId);
    // Makes posting an event mute (or unmute) a bus: sounds of a muted bus do not start.
    static void MapBusMute(uint32_t eventId, uint32_t busId, bool muted);
    static bool IsBusMuted(uint32_t busId);

    // Opens the sound output. False, and everything is only recorded, in batch mode or when SDL
    // has no audio. Without this call the first mapped event posted opens it (one attempt).
    static bool Initialize();
    // Stops every sound and closes the output; also run at exit once the output has opened.
    static void Shutdown();
    static bool HasDevice();
    static bool IsSuspended();
    // Synthesized sounds playing now; always 0 without an output.
    static size_t PlayingSounds();
};

}  // namespace engine
