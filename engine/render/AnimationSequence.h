#pragma once
// AnimationSequence: a timeline of signals on one object. While playing it
// advances in the Player's animation phase (after the animators) and calls each
// signal's method once as playback passes its time, in time order. Its control
// track hands spans of its time to components (AnimationControlTrack). A sequence
// that does not loop stops at its end and raises `finished`.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationControlTrack.h"
#include "engine/runtime/Component.h"

namespace engine {

enum class AnimationSignalTarget { Component, AllBehaviours };
inline constexpr std::array<std::string_view, 2> kAnimationSignalTargetNames{"Component", "AllBehaviours"};
template <>
struct FieldCodec<AnimationSignalTarget>
    : NamedEnumCodec<AnimationSignalTarget, kAnimationSignalTargetNames> {};

struct AnimationSignal {
    float time = 0.0f;  // seconds from the start
    // One component (a behaviour, a particle system...), or every behaviour of the sequence's own object.
    AnimationSignalTarget target = AnimationSignalTarget::Component;
    Ref<Component> component;
    std::string method;
    AnimationArgument argument;
    static void Reflect(TypeBuilder<AnimationSignal>& t);
};

class AnimationSequence : public Behaviour {
public:
    ~AnimationSequence() override;

    // Starts from 0, or resumes when paused; nothing when already playing.
    void Play();
    // Holds the playhead where it is; Play resumes.
    void Pause();
    // Back to 0 without firing anything or raising `finished`.
    void Stop();
    // Moves the playhead without firing the signals in between; the control track follows.
    void SetTime(double seconds);
    // Advances by dt seconds now, firing the signals passed.
    void Update(float dt);
    using Behaviour::Update;

    double time() const;  // within [0, duration]
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The set duration, or the last signal's time when it is 0.
    float duration() const;
    void SetDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
    // Changes take effect at the next Play (or update, when the count changes).
    std::vector<AnimationSignal>& signals() { return signals_; }
    const std::vector<AnimationSignal>& signals() const { return signals_; }
    void AddSignal(float time, Component* target, std::string method, AnimationArgument argument = {});
    void AddSignalToAll(float time, std::string method, AnimationArgument argument = {});
    // Clips that drive ITimeControl components; stopped with the sequence, at its end and on disable.
    AnimationControlTrack& controlTrack() { return controlTrack_; }

    // Raised when playback that does not loop reaches the end.
    Event<> finished;

    static void Reflect(TypeBuilder<AnimationSequence>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A signal ready to fire: copied and sorted by time, so firing allocates nothing
    // and a handler that edits the signals cannot pull them from under the call.
    struct Prepared {
        float time;
        AnimationSignalTarget target;
        Ref<Component> component;
        std::string method;
        Argument argument;
        bool warned;
    };
    void Prepare();
    void Fire(Prepared& signal);
    static bool Invoke(Component* c, const std::string& method, const Argument& arg);
    void WarnOnce(Prepared& signal, const std::string& message);
    void MoveControls(double fromTime, unsigned fromCycle);
    unsigned cycle() const;  // whole loops played

    std::vector<AnimationSignal> signals_;
    AnimationControlTrack controlTrack_;
    float duration_ = 0.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool useUnscaledTime_ = false;

    bool playing_ = false;
    bool paused_ = false;
    bool startPending_ = false;  // signals at the start time have not fired yet
    double playhead_ = 0;        // seconds since Play, not wrapped
    unsigned generation_ = 0;    // grows on Play, Stop and SetTime: a handler's restart ends the batch
    bool dirty_ = true;          // signals changed since Prepare
    int dispatching_ = 0;        // inside a handler: Prepare waits
    std::vector<Prepared> prepared_;
    std::vector<size_t> passed_;  // reused every frame
};

}  // namespace engine
