/*
 * Keeps a bounded record of the audio calls and plays synthesized sounds for mapped events through
 * one SDL device. A post is recorded first, then runs its bus action, then may start a voice in
 * the mixer, opening the device if no attempt was made before. All of it shares one state object.
 * SDL's audio thread reads only the mixer, so game code takes the device lock around it while a
 * device is open; the maps, record and flags have no lock of their own and belong to the calling
 * thread.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/audio/SynthMixer.h"
#include "engine/audio/SynthSound.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"

namespace engine {

namespace {

constexpr size_t MAX_RECORD = 4096;
constexpr int SAMPLE_RATE = 44100;
constexpr Uint16 BUFFER_FRAMES = 512;  // about 12 ms: short enough to feel immediate

struct MappedSound {
    SynthMixer::Samples samples;
    uint32_t bus = 0;
};

struct BusAction {
    uint32_t bus = 0;
    bool mute = false;
};

struct AudioState {
    std::vector<AudioCall> record;
    std::unordered_map<uint32_t, uint32_t> states;
    std::unordered_map<uint64_t, std::unordered_map<uint32_t, uint32_t>> switches;  // by object id
    std::unordered_map<uint32_t, MappedSound> sounds;
    std::unordered_map<uint32_t, BusAction> busActions;  // by event
    std::unordered_map<uint32_t, bool> mutedBusses;
    SynthMixer mixer;  // read by the device's thread under the device lock
    SDL_AudioDeviceID device = 0;
    bool suspended = false;
    // Set by the first attempt outside batch mode and kept through Shutdown, so after a failed
    // open or a shutdown only Initialize opens the device again.
    bool openTried = false;
    bool exitHookSet = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// At 4096 entries the oldest 2048 go at once, leaving 2049 after the push, so the shifting cost
// falls on one call in 2048 instead of on each.
void Add(AudioCall call) {
    auto& record = State().record;
    // The whole record at once, so that play never grows it.
    if (record.capacity() < MAX_RECORD) record.reserve(MAX_RECORD);
    if (record.size() >= MAX_RECORD) record.erase(record.begin(), record.begin() + MAX_RECORD / 2);
    record.push_back(call);
}

// A null object becomes id 0, which is also the key for switches set without an object.
uint64_t IdOf(const GameObject* gameObject) {
    return gameObject ? gameObject->GetInstanceID() : 0;
}

// Runs on SDL's audio thread, which holds the device lock while it calls.
void SDLCALL FillBuffer(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<SynthMixer*>(userdata);
    // SDL gives the length in bytes: 1024 bytes are 512 samples, and with one channel a sample is
    // a frame.
    mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t));
}

// Keeps the device's thread out of the mixer while it lives.
class MixerLock {
public:
    // Needs an open device, which callers check first; the device id must not change while the
    // lock lives, since the destructor reads it again.
    MixerLock() { SDL_LockAudioDevice(State().device); }
    ~MixerLock() { SDL_UnlockAudioDevice(State().device); }
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;
};

// Each success must be paired with one SDL_QuitSubSystem, done in OpenDevice when no device opens
// and otherwise in Shutdown.
bool StartAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    Log::Warning(std::string("No sound output (") + SDL_GetError() + "); sounds are only recorded");
    return false;
}

bool OpenDevice() {
    auto& s = State();
    if (Application::isBatchMode) return false;
    s.openTried = true;
    if (!StartAudio()) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = FillBuffer;
    wanted.userdata = &s.mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our format to the device's, so the mixer's samples stay as rendered.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (s.device == 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); sounds are only recorded");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused, so this call starts the callback; after an earlier Suspend it
    // stays paused until WakeUp.
    SDL_PauseAudioDevice(s.device, s.suspended ? 1 : 0);
    // Registered once, after the state object was built, so at exit the hook runs before that
    // object is destroyed. A failed registration is tried again at the next open.
    if (!s.exitHookSet) s.exitHookSet = std::atexit([] { AudioEngine::Shutdown(); }) == 0;
    return true;
}

// The lazy open for a mapped event: tried once, so a machine without sound does not retry every post.
bool EnsureDevice() {
    auto& s = State();
    return s.device != 0 || (!s.openTried && OpenDevice());
}

// Only later starts look at the mute flag; voices already playing on the bus run to their end.
void RunBusAction(uint32_t eventId) {
    auto& s = State();
    auto it = s.busActions.find(eventId);
    if (it != s.busActions.end()) s.mutedBusses[it->second.bus] = it->second.mute;
}

void Play(uint32_t eventId, uint64_t objectId) {
    auto& s = State();
    auto it = s.sounds.find(eventId);
    // The device check comes last, so an unmapped, suspended or muted post does not open the
    // output.
    if (it == s.sounds.end() || s.suspended || AudioEngine::IsBusMuted(it->second.bus) || !EnsureDevice()) return;
    MixerLock lock;
    s.mixer.Play(it->second.samples, objectId);
}

// The flag is kept even without a device. Pausing stops the callback, so playing voices hold their
// position and continue from there on resume.
void SetPaused(bool paused) {
    auto& s = State();
    s.suspended = paused;
    if (s.device != 0) SDL_PauseAudioDevice(s.device, paused ? 1 : 0);
}

}  // namespace

void AudioEngine::PostEvent(uint32_t eventId, GameObject* gameObject) {
    Add({AudioCallKind::PostEvent, eventId, 0, 0.0f, IdOf(gameObject)});
    // Before Play, so an event that mutes its own sound's bus stays silent and one that unmutes it
    // is heard.
    RunBusAction(eventId);
    Play(eventId, IdOf(gameObject));
}

void AudioEngine::SetState(uint32_t groupId, uint32_t stateId) {
    State().states[groupId] = stateId;
    Add({AudioCallKind::SetState, groupId, stateId, 0.0f, 0});
}

void AudioEngine::SetSwitch(uint32_t groupId, uint32_t valueId, GameObject* gameObject) {
    State().switches[IdOf(gameObject)][groupId] = valueId;
    Add({AudioCallKind::SetSwitch, groupId, valueId, 0.0f, IdOf(gameObject)});
}

void AudioEngine::SetParameter(uint32_t parameterId, float value, GameObject* gameObject) {
    Add({AudioCallKind::SetParameter, parameterId, 0, value, IdOf(gameObject)});
}

void AudioEngine::StopAll(GameObject* gameObject) {
    Add({AudioCallKind::StopAll, 0, 0, 0.0f, IdOf(gameObject)});
    auto& s = State();
    if (s.device == 0) return;
    MixerLock lock;
    if (gameObject)
        s.mixer.Stop(IdOf(gameObject));
    else
        s.mixer.StopAll();
}

void AudioEngine::Suspend() {
    Add({AudioCallKind::Suspend, 0, 0, 0.0f, 0});
    SetPaused(true);
}

void AudioEngine::WakeUp() {
    Add({AudioCallKind::WakeUp, 0, 0, 0.0f, 0});
    SetPaused(false);
}

uint32_t AudioEngine::GetState(uint32_t groupId) {
    auto it = State().states.find(groupId);
    return it == State().states.end() ? 0 : it->second;
}

uint32_t AudioEngine::GetSwitch(uint32_t groupId, const GameObject* gameObject) {
    const auto& switches = State().switches;
    auto object = switches.find(IdOf(gameObject));
    if (object == switches.end()) return 0;
    auto value = object->second.find(groupId);
    return value == object->second.end() ? 0 : value->second;
}

// The device, the suspended flag and the voices now playing are left as they are.
void AudioEngine::Reset() {
    auto& s = State();
    s.states.clear();
    s.switches.clear();
    s.mutedBusses.clear();
    s.record.clear();
}

// Refers to the live record: later calls append to it and may drop its older half, so don't hold
// iterators across them.
const std::vector<AudioCall>& AudioEngine::Record() {
    return State().record;
}

void AudioEngine::ClearRecord() {
    State().record.clear();
}

// Needs no device lock, because the audio thread reaches samples only through the voices, not
// through this map.
void AudioEngine::MapEvent(uint32_t eventId, const SynthSound& sound, uint32_t busId) {
    // A voice still playing the old samples keeps them alive through its own pointer.
    State().sounds[eventId] = {std::make_shared<const std::vector<int16_t>>(sound.Render(SAMPLE_RATE)), busId};
}

void AudioEngine::UnmapEvent(uint32_t eventId) {
    State().sounds.erase(eventId);
}

bool AudioEngine::IsMapped(uint32_t eventId) {
    return State().sounds.count(eventId) != 0;
}

void AudioEngine::MapBusMute(uint32_t eventId, uint32_t busId, bool muted) {
    State().busActions[eventId] = {busId, muted};
}

// Bus 0 means no bus and never counts as muted, even if an action was mapped to it.
bool AudioEngine::IsBusMuted(uint32_t busId) {
    auto it = State().mutedBusses.find(busId);
    return busId != 0 && it != State().mutedBusses.end() && it->second;
}

// Ignores openTried, so a caller may try again after a failure.
bool AudioEngine::Initialize() {
    return State().device != 0 || OpenDevice();
}

void AudioEngine::Shutdown() {
    auto& s = State();
    if (s.device == 0) return;
    SDL_CloseAudioDevice(s.device);  // waits for the device's thread, so the mixer is ours again
    s.device = 0;
    // Clears the voices so that a device opened later does not resume old sounds.
    s.mixer.StopAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::HasDevice() {
    return State().device != 0;
}

bool AudioEngine::IsSuspended() {
    return State().suspended;
}

size_t AudioEngine::PlayingSounds() {
    if (State().device == 0) return 0;
    MixerLock lock;
    return State().mixer.Playing();
}

}  // namespace engine
