/*
 * Turns a controller into index-based layers and plays them: each Update moves the states' clocks,
 * collects the clip events passed and starts transitions, and Evaluate turns the same clocks into
 * weighted clips for the bindings. Control passes from UpdateLayer through Advance and
 * FindTransition to Enter, which Play and CrossFade also use, so a state is started in one way.
 * Compile has to come first, and the parameters and clips handed in later must keep the order they
 * had then, since only their indices are stored. Clocks run in unwrapped clip seconds; they are
 * wrapped or clamped only when a pose is sampled.
 */
#include "engine/render/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/AnimationTimeline.h"

namespace engine {
namespace {

// Clips shorter than this would make normalised times explode.
constexpr double kMinLength = 1e-4;

int StateIndex(const AnimatorLayer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// An empty name means that no parameter was chosen, so it gives -1 without a lookup, the same
// result as an unknown name.
int ParameterIndex(const AnimatorParameters& p, const std::string& name) {
    return name.empty() ? -1 : p.IndexOf(AnimatorStringToHash(name));
}

}  // namespace

// ---- compiling ----

void AnimatorStateMachine::Clear() {
    layers_.clear();
    clipEvents_.clear();
}

// The parameters must already hold this controller's slots, because the conditions and speed
// parameters are resolved against them here.
void AnimatorStateMachine::Compile(const AnimatorController& c, const AnimatorParameters& p) {
    Clear();
    clipEvents_.resize(c.clips.size());
    for (size_t i = 0; i < c.clips.size(); ++i) {
        const auto& events = c.clips[i].events;
        ClipEvents& ce = clipEvents_[i];
        ce.index.resize(events.size());
        std::iota(ce.index.begin(), ce.index.end(), 0);
        // A stable sort keeps events that share a time in the clip's own order. Times 0.5, 0.2,
        // 0.5 give index 1, 0, 2, which leads from a sorted time back to the event's number in the
        // controller.
        std::stable_sort(ce.index.begin(), ce.index.end(), [&](int a, int b) {
            return events[static_cast<size_t>(a)].time < events[static_cast<size_t>(b)].time;
        });
        for (int e : ce.index) ce.times.push_back(events[static_cast<size_t>(e)].time);
    }
    for (const auto& layer : c.layers) CompileLayer(c, layer, p);
    ResetLayers();
}

void AnimatorStateMachine::CompileLayer(const AnimatorController& c, const AnimatorLayer& data,
                                        const AnimatorParameters& p) {
    LayerRef layer;
    layer.name = data.name;
    layer.defaultWeight = data.weight;
    for (const auto& s : data.states) {
        StateRef state;
        state.shortNameHash = AnimatorStringToHash(s.name);
        state.fullPathHash = AnimatorStringToHash(data.name + "." + s.name);
        state.tagHash = AnimatorStringToHash(s.tag);
        // A state without a clip stays at -1 and keeps the default length of 1, so its normalised
        // time still advances and exit times still work.
        state.clip = s.clip.empty() ? -1 : c.FindClipIndex(s.clip);
        if (state.clip >= 0) {
            const auto& clip = c.clips[static_cast<size_t>(state.clip)];
            // Normalised times are divided by this length, so even a clip of length 0 gets a
            // positive one.
            state.length = std::max(static_cast<double>(clip.length), kMinLength);
            state.loop = clip.loop;
        }
        state.speed = s.speed;
        state.speedParameter = ParameterIndex(p, s.speedParameter);
        layer.states.push_back(std::move(state));
    }
    for (const auto& t : data.transitions) {
        int from = StateIndex(data, t.from);
        TransitionRef ref = CompileTransition(data, t, p);
        // A transition whose source or destination did not resolve is dropped here, as is one that
        // CompileTransition disabled by setting its destination to -1.
        if (from < 0 || ref.destination < 0) continue;
        // The size is read before the push below, so it is the index the transition is about to
        // get.
        layer.states[static_cast<size_t>(from)].transitions.push_back(
            static_cast<int>(layer.transitions.size()));
        layer.transitions.push_back(std::move(ref));
    }
    for (const auto& t : data.anyStateTransitions) {
        TransitionRef ref = CompileTransition(data, t, p);
        if (ref.destination >= 0) layer.anyState.push_back(std::move(ref));
    }
    // Without a named default the first state is used. A name that matches no state gives -1, and
    // the layer stays idle until Play or CrossFade enters a state.
    layer.defaultState =
        data.defaultState.empty() ? (data.states.empty() ? -1 : 0) : StateIndex(data, data.defaultState);
    layers_.push_back(std::move(layer));
}

AnimatorStateMachine::TransitionRef AnimatorStateMachine::CompileTransition(
    const AnimatorLayer& data, const AnimatorTransition& t, const AnimatorParameters& p) const {
    TransitionRef ref;
    ref.destination = StateIndex(data, t.to);
    // A condition on an unknown parameter is kept with index -1. Leaving it out would let the
    // transition fire on its remaining conditions alone.
    for (const auto& c : t.conditions)
        ref.conditions.push_back({ParameterIndex(p, c.parameter), c.mode, c.threshold});
    ref.hasExitTime = t.hasExitTime;
    ref.exitTime = t.exitTime;
    ref.duration = t.duration;
    ref.fixedDuration = t.fixedDuration;
    ref.offset = t.offset;
    ref.canTransitionToSelf = t.canTransitionToSelf;
    // Neither conditions nor an exit time: it would fire every frame; it never fires instead.
    if (ref.conditions.empty() && !ref.hasExitTime) ref.destination = -1;
    return ref;
}

void AnimatorStateMachine::ResetLayers() {
    for (auto& layer : layers_) {
        layer.weight = layer.defaultWeight;
        // The start is pending only where there is a default state, so that events at time 0 fire
        // on the first Update.
        layer.current = Playing{layer.defaultState, 0.0, layer.defaultState >= 0};
        layer.next = Playing{};
        layer.inTransition = false;
        layer.fadeElapsed = layer.fadeDuration = 0;
    }
}

int AnimatorStateMachine::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result is the index that Play and CrossFade take. They use it unchecked, so a caller must
// handle -1 before passing it on.
int AnimatorStateMachine::FindState(int layer, int hash) const {
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// ---- playback ----

void AnimatorStateMachine::Update(float dt, AnimatorParameters& p, std::vector<AnimatorFiredEvent>& events) {
    // Layers run in order and share the parameters, so a trigger consumed by one layer is already
    // unset when the next one tests it.
    for (auto& layer : layers_) UpdateLayer(layer, dt, p, events);
}

void AnimatorStateMachine::UpdateLayer(LayerRef& layer, float dt, AnimatorParameters& p,
                                       std::vector<AnimatorFiredEvent>& events) {
    if (layer.current.state < 0) return;
    if (layer.inTransition) {
        Advance(layer, layer.current, dt, p, events);
        Advance(layer, layer.next, dt, p, events);
        // The fade runs on the size of dt alone: state speeds do not alter it, and a negative dt
        // still brings it to its end.
        layer.fadeElapsed += std::fabs(dt);
        // No transition is looked for in the frame that ends a fade; the new current state gets
        // its first chance in the next Update.
        if (layer.fadeElapsed >= layer.fadeDuration) FinishTransition(layer);
    } else {
        const StateRef& state = layer.states[static_cast<size_t>(layer.current.state)];
        // Both values must be taken before Advance, which clears the pending flag and moves the
        // time.
        const bool includeStart = layer.current.startPending;
        const double before = layer.current.time / state.length;
        Advance(layer, layer.current, dt, p, events);
        const double after = layer.current.time / state.length;
        if (const TransitionRef* t = FindTransition(layer, before, after, includeStart, p)) {
            p.ConsumeTriggers(t->conditions);
            // A duration that is not fixed is a fraction of the state being left: 0.25 of a 2
            // second clip fades for 0.5 seconds.
            double fade = t->fixedDuration ? t->duration : t->duration * state.length;
            Enter(layer, t->destination, t->offset, fade);
        }
    }
    // A state entered above has not advanced yet. The events exactly at its start time fire now,
    // in the frame of the transition, and clearing the flag keeps the next Advance from firing
    // them again.
    FirePendingStart(layer, layer.current, events);
    if (layer.inTransition) FirePendingStart(layer, layer.next, events);
}

void AnimatorStateMachine::Advance(const LayerRef& layer, Playing& playing, float dt,
                                   const AnimatorParameters& p, std::vector<AnimatorFiredEvent>& events) {
    const StateRef& state = layer.states[static_cast<size_t>(playing.state)];
    const double before = playing.time;
    // The time is not wrapped, so it can pass the clip's length or, with a negative speed, fall
    // below zero. FireEvents gets the whole step and can tell how many loops it covers.
    playing.time += static_cast<double>(dt) * state.speed * SpeedMultiplier(state, p);
    FireEvents(state, before, playing.time, playing.startPending, events);
    playing.startPending = false;
}

void AnimatorStateMachine::FirePendingStart(const LayerRef& layer, Playing& playing,
                                            std::vector<AnimatorFiredEvent>& events) {
    if (!playing.startPending || playing.state < 0) return;
    // A step of no length with its start included passes just the events at that time.
    FireEvents(layer.states[static_cast<size_t>(playing.state)], playing.time, playing.time, true, events);
    playing.startPending = false;
}

void AnimatorStateMachine::FireEvents(const StateRef& state, double from, double to, bool includeFrom,
                                      std::vector<AnimatorFiredEvent>& events) const {
    if (state.clip < 0 || static_cast<size_t>(state.clip) >= clipEvents_.size()) return;
    const ClipEvents& ce = clipEvents_[static_cast<size_t>(state.clip)];
    ForEachPassedTime(
        ce.times.size(), [&](size_t i) { return ce.times[i]; }, state.length, state.loop,
        PlaybackStep{from, to, includeFrom},
        [&](size_t i) {
            events.push_back({state.clip, ce.index[i]});
        });
}

// The result points into the layer's own lists and stays valid until the next Compile or Clear;
// null means that nothing fires.
const AnimatorStateMachine::TransitionRef* AnimatorStateMachine::FindTransition(
    const LayerRef& layer, double before, double after, bool includeStart,
    const AnimatorParameters& p) const {
    const StateRef& state = layer.states[static_cast<size_t>(layer.current.state)];
    // With an exit time, both it and the conditions must hold in the same frame; a condition that
    // was true earlier is not remembered.
    auto holds = [&](const TransitionRef& t) {
        if (t.hasExitTime && !ExitReached(t, state, before, after, includeStart)) return false;
        return p.HoldsAll(t.conditions);
    };
    for (const auto& t : layer.anyState) {
        // Without this test a condition that stays true would restart the state it leads to again
        // and again.
        if (!t.canTransitionToSelf && t.destination == layer.current.state) continue;
        if (holds(t)) return &t;
    }
    for (int i : state.transitions) {
        const TransitionRef& t = layer.transitions[static_cast<size_t>(i)];
        if (holds(t)) return &t;
    }
    return nullptr;
}

bool AnimatorStateMachine::ExitReached(const TransitionRef& t, const StateRef& from, double before,
                                       double after, bool includeStart) {
    const double exit = t.exitTime;
    // This test stays true once passed, so a condition that comes true later can still start the
    // transition.
    if (!from.loop || exit >= 1.0) return after >= exit;
    // A looping state played backwards does not reach its exit point.
    if (after < before) return false;
    // The first loop's exit point at or after `before`.
    double mark = std::ceil(before - exit) + exit;
    // A step that begins on the mark already counted it in the previous frame, unless the state
    // has just started. With exit 0.25, a step from 1.2 to 1.3 has its mark at 1.25 and fires; one
    // that begins at 1.25 waits for 2.25.
    if (mark == before && !includeStart) mark += 1.0;
    return mark <= after;
}

// The offset is a fraction of the entered state's length: 0.5 in a 2 second clip starts at 1
// second.
void AnimatorStateMachine::Enter(LayerRef& layer, int state, float normalizedOffset, double fadeSeconds) {
    const double length = layer.states[static_cast<size_t>(state)].length;
    Playing entered{state, static_cast<double>(normalizedOffset) * length, true};
    // With no fade time, or nothing to fade from, the switch is immediate, and any running
    // cross-fade is dropped.
    if (fadeSeconds <= 0 || layer.current.state < 0) {
        layer.current = entered;
        layer.next = Playing{};
        layer.inTransition = false;
        return;
    }
    layer.next = entered;
    layer.inTransition = true;
    layer.fadeElapsed = 0;
    layer.fadeDuration = fadeSeconds;
}

void AnimatorStateMachine::FinishTransition(LayerRef& layer) {
    // The whole playing record moves over, so the state goes on from the time it reached during
    // the fade.
    layer.current = layer.next;
    layer.next = Playing{};
    layer.inTransition = false;
}

void AnimatorStateMachine::Play(int layerIndex, int state, float normalizedTime) {
    LayerRef& layer = layers_[static_cast<size_t>(layerIndex)];
    const bool keep = std::isnan(normalizedTime) || (std::isinf(normalizedTime) && normalizedTime < 0);
    // The state being faded to already has a running time; the fade ends at once and that time is
    // kept.
    if (keep && layer.inTransition && layer.next.state == state) {
        FinishTransition(layer);
        return;
    }
    // The state is the one being faded from, or is playing alone: a running fade is cancelled and
    // its clock is left as it is.
    if (keep && layer.current.state == state) {
        layer.next = Playing{};
        layer.inTransition = false;
        return;
    }
    // Keeping the time means nothing for a state that is not playing, so it starts at 0, and the
    // NaN or infinity never gets into the clock.
    Enter(layer, state, keep ? 0.0f : normalizedTime, 0.0);
}

void AnimatorStateMachine::CrossFade(int layerIndex, int state, float seconds, float normalizedOffset) {
    LayerRef& layer = layers_[static_cast<size_t>(layerIndex)];
    // A cross-fade already running is cut short: its destination becomes the source.
    if (layer.inTransition) FinishTransition(layer);
    // Enter overwrites the next state, which is why a running fade had to be finished first.
    Enter(layer, state, normalizedOffset, seconds);
}

// ---- evaluation and reports ----

float AnimatorStateMachine::SpeedMultiplier(const StateRef& s, const AnimatorParameters& p) {
    // No usable parameter means a neutral factor. A value of 0 freezes the state, and a negative
    // one reverses its direction.
    if (s.speedParameter < 0 || s.speedParameter >= p.count()) return 1.0f;
    return p.FloatAt(s.speedParameter);
}

double AnimatorStateMachine::ClipTime(const StateRef& s, double time) {
    // A clip that does not loop holds its first or last pose outside its range.
    if (!s.loop) return std::clamp(time, 0.0, s.length);
    double t = std::fmod(time, s.length);
    // fmod keeps the sign of the time, so a negative remainder is moved up by one length: with
    // length 2, a time of 5 gives 1 and -0.5 gives 1.5.
    return t < 0 ? t + s.length : t;
}

void AnimatorStateMachine::Evaluate(const AnimatorController& c, AnimatorBindings& bindings) const {
    bindings.BeginFrame();
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerRef& layer = layers_[i];
        if (layer.current.state < 0) continue;
        // The two weights add up to 1: 0.1 seconds into a 0.4 second fade, the current state gets
        // 0.75 and the next one 0.25.
        float fade = 0.0f;
        if (layer.inTransition && layer.fadeDuration > 0)
            fade = static_cast<float>(std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0, 1.0));
        auto add = [&](const Playing& playing, float weight) {
            const StateRef& s = layer.states[static_cast<size_t>(playing.state)];
            const bool hasClip = s.clip >= 0 && static_cast<size_t>(s.clip) < c.clips.size();
            // A state without a clip still hands in its weight, with a null clip.
            bindings.AddClip(hasClip ? &c.clips[static_cast<size_t>(s.clip)] : nullptr, s.clip,
                             static_cast<float>(ClipTime(s, playing.time)), weight);
        };
        add(layer.current, 1.0f - fade);
        if (layer.inTransition) add(layer.next, fade);
        bindings.EndLayer(layer.weight, i == 0);
    }
}

AnimatorStateInfo AnimatorStateMachine::Info(const LayerRef& layer, const Playing& playing,
                                             const AnimatorParameters& p) const {
    AnimatorStateInfo info;
    // The default info has a short name hash of 0, for which IsName and IsTag return false.
    if (playing.state < 0) return info;
    const StateRef& s = layer.states[static_cast<size_t>(playing.state)];
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = info.nameHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    // The time is unwrapped, so 5 seconds of a 2 second clip report 2.5: two loops done and half
    // of the third.
    info.normalizedTime = static_cast<float>(playing.time / s.length);
    info.length = static_cast<float>(s.length);
    info.speed = s.speed;
    info.speedMultiplier = SpeedMultiplier(s, p);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo AnimatorStateMachine::CurrentInfo(int layer, const AnimatorParameters& p) const {
    const LayerRef& l = layers_[static_cast<size_t>(layer)];
    return Info(l, l.current, p);
}

AnimatorStateInfo AnimatorStateMachine::NextInfo(int layer, const AnimatorParameters& p) const {
    const LayerRef& l = layers_[static_cast<size_t>(layer)];
    return l.inTransition ? Info(l, l.next, p) : AnimatorStateInfo{};
}

AnimatorTransitionInfo AnimatorStateMachine::TransitionInfo(int layer) const {
    const LayerRef& l = layers_[static_cast<size_t>(layer)];
    AnimatorTransitionInfo info;
    if (!l.inTransition) return info;
    info.duration = static_cast<float>(l.fadeDuration);
    info.normalizedTime = static_cast<float>(std::clamp(l.fadeElapsed / l.fadeDuration, 0.0, 1.0));
    info.destinationHash = l.states[static_cast<size_t>(l.next.state)].fullPathHash;
    return info;
}

}  // namespace engine
