/*
 * Advances running sequences once a frame and calls the methods of the signals that the step
 * passes. Enabled sequences sit in a shared list that a Player system walks; Update moves the
 * playhead, lets the control track follow, collects the passed signals from a sorted copy and
 * fires them. Handlers can stop, restart or destroy the sequence in the middle of this, so Update
 * compares generation_ and a lifetime handle after calling out. Reaching the end without looping
 * stops playback and raises finished.
 */
#include "engine/render/AnimationSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/AnimationTimeline.h"
#include "engine/render/AnimationUpdateList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// Holds raw pointers, so a sequence has to take itself out before it goes away.
AnimationUpdateList<AnimationSequence>& Running() {
    static AnimationUpdateList<AnimationSequence> list;
    return list;
}

void StepSequences() {
    Running().ForEach([](AnimationSequence* s) {
        // Paused and stopped sequences stay in the list and are passed over here.
        if (s->isPlaying()) s->Update(s->useUnscaledTime() ? Time::unscaledDeltaTime : Time::deltaTime);
    });
}

void EnsureSystem() {
    // The static initialiser runs once, so the system and the reset hook are added once however
    // many sequences are enabled.
    static const bool added = [] {
        Player::Get().AddSystem(FrameOrder::AnimationSequences, &StepSequences);
        World::AddResetHook([] { Running().Clear(); });
        return true;
    }();
    (void)added;
}

}  // namespace

AnimationSequence::~AnimationSequence() {
    // Removing an item that OnDisable has already taken out does nothing.
    Running().Remove(this);
}

void AnimationSequence::OnEnable() {
    EnsureSystem();
    Running().Add(this);
    if (playOnEnable_) {
        // Play alone would resume a paused sequence or ignore a playing one; stopping first makes
        // it begin at 0.
        Stop();
        Play();
    }
}

void AnimationSequence::OnDisable() {
    // playing_ and playhead_ are kept, so a sequence enabled again goes on from where it was
    // unless playOnEnable_ restarts it.
    Running().Remove(this);
    controlTrack_.StopAll();
}

// ---- control ----

void AnimationSequence::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    if (dirty_) Prepare();
    playing_ = true;
    playhead_ = 0;
    // A step leaves out its own starting point, so without this flag a signal at time 0 would not
    // fire on the first update.
    startPending_ = true;
    ++generation_;
}

void AnimationSequence::Pause() {
    // generation_ stays the same, so pausing from a handler does not cut short the signals already
    // collected for this step.
    if (playing_) paused_ = true;
}

void AnimationSequence::Stop() {
    playing_ = false;
    paused_ = false;
    startPending_ = false;
    playhead_ = 0;
    // Tells an Update that is still on the call stack to drop the rest of its batch.
    ++generation_;
    controlTrack_.StopAll();
}

// A looping sequence lands back in its first cycle. A signal exactly at the new time does not fire
// on the next step, because that step starts there and startPending_ is off.
void AnimationSequence::SetTime(double seconds) {
    const double from = time();
    playhead_ = std::clamp(seconds, 0.0, static_cast<double>(duration()));
    startPending_ = false;
    ++generation_;
    controlTrack_.Evaluate(from, time());
}

unsigned AnimationSequence::cycle() const {
    const double length = duration();
    if (!loop_ || length <= 0) return 0;
    // With a length of 2, a playhead at 5 is in cycle 2, and time() gives 1.
    return static_cast<unsigned>(std::floor(playhead_ / length));
}

void AnimationSequence::MoveControls(double fromTime, unsigned fromCycle) {
    if (controlTrack_.clips().empty()) return;
    if (cycle() != fromCycle) {
        // Wrapped: play out to the end, then in from the start.
        controlTrack_.Evaluate(fromTime, duration());
        // A clip that ends exactly at the duration still counts as inside there, so it has to be
        // stopped before the next cycle. With a length of 2, a move from 1.75 to 2.25 evaluates
        // 1.75 to 2, stops, then evaluates 0 to 0.25.
        controlTrack_.StopAll();
        controlTrack_.Evaluate(0.0, time());
        return;
    }
    controlTrack_.Evaluate(fromTime, time());
}

double AnimationSequence::time() const {
    const double length = duration();
    if (loop_ && length > 0) return std::fmod(playhead_, length);
    return std::min(playhead_, length);
}

float AnimationSequence::duration() const {
    // Control clips do not count towards the length. With no set duration and no signals it is 0,
    // and the first update ends playback.
    if (duration_ > 0) return duration_;
    float last = 0.0f;
    for (const auto& s : signals_) last = std::max(last, s.time);
    return last;
}

void AnimationSequence::AddSignal(float time, Component* target, std::string method,
                                  AnimationArgument argument) {
    AnimationSignal s;
    s.time = time;
    s.component = Ref<Component>(target);
    s.method = std::move(method);
    s.argument = std::move(argument);
    signals_.push_back(std::move(s));
    dirty_ = true;
}

void AnimationSequence::AddSignalToAll(float time, std::string method, AnimationArgument argument) {
    AddSignal(time, nullptr, std::move(method), std::move(argument));
    // AddSignal has just pushed the entry, so back() is the one to retarget.
    signals_.back().target = AnimationSignalTarget::AllBehaviours;
}

void AnimationSequence::Prepare() {
    // Fire holds a reference into prepared_, so rebuilding it during a handler would leave that
    // reference dangling.
    if (dispatching_ > 0) return;  // dirty_ stays set: the next update prepares
    prepared_.clear();
    for (const auto& s : signals_)
        prepared_.push_back({s.time, s.target, s.component, s.method, s.argument.ToArgument(), false});
    // Stable, so signals with equal times fire in the order they were added.
    std::stable_sort(prepared_.begin(), prepared_.end(),
                     [](const Prepared& a, const Prepared& b) { return a.time < b.time; });
    dirty_ = false;
}

// ---- playback ----

void AnimationSequence::Update(float dt) {
    if (!playing_ || paused_) return;
    // signals() hands out the vector without setting dirty_, so a changed count is checked as
    // well.
    if (dirty_ || prepared_.size() != signals_.size()) Prepare();
    const double length = duration();
    const bool looping = loop_ && length > 0;
    const double from = playhead_;
    const double fromTime = time();
    const unsigned fromCycle = cycle();
    playhead_ += dt;
    const bool ended = !looping && playhead_ >= length;
    // With a length of 2, a step from 1.75 to 2.25 is cut to end at 2, so a signal at 2 still
    // fires.
    if (ended) playhead_ = length;
    {
        const unsigned generation = generation_;
        // A local handle that can be read after the sequence is gone; it must be tested before
        // generation_, which is a member.
        auto life = lifetime();
        MoveControls(fromTime, fromCycle);
        // A controlled component that destroyed, stopped or restarted the sequence ends the step.
        if (!life->alive || generation != generation_) return;
    }
    // Holds indexes into prepared_. A looping step can list one twice: with a length of 1 and a
    // signal at 0.5, a step from 0.25 to 1.75 passes it at 0.5 and 1.5.
    passed_.clear();
    ForEachPassedTime(
        prepared_.size(), [&](size_t i) { return prepared_[i].time; }, length, looping,
        PlaybackStep{from, playhead_, startPending_}, [&](size_t i) { passed_.push_back(i); });
    // Cleared before the signal handlers run, because a handler that restarts the sequence sets it
    // again for the new run.
    startPending_ = false;
    const unsigned generation = generation_;
    auto life = lifetime();
    ++dispatching_;
    for (size_t i = 0; i < passed_.size(); ++i) {
        Fire(prepared_[passed_[i]]);
        // A handler that destroyed, stopped or restarted the sequence ends this batch.
        if (!life->alive) return;
        if (generation != generation_) break;
    }
    --dispatching_;
    // A restart from the last signal changes generation_, so the new run is not ended here.
    if (ended && generation == generation_) {
        // Set before finished is raised, so a listener can call Play and have it start again.
        playing_ = false;
        controlTrack_.StopAll();
        if (!life->alive) return;
        finished.Raise();
    }
}

void AnimationSequence::Fire(Prepared& signal) {
    if (signal.target == AnimationSignalTarget::Component) {
        Component* c = signal.component.get();
        if (!c)
            WarnOnce(signal, "its target is missing or destroyed");
        else if (!Invoke(c, signal.method, signal.argument))
            WarnOnce(signal, "'" + c->gameObject()->name() + "' has no such method");
        return;
    }
    bool handled = false;
    auto life = lifetime();
    GameObject* go = gameObject();
    // Goes by index and reads the size again each time, because a handler may add or remove
    // components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get()))
            handled = Invoke(b, signal.method, signal.argument) || handled;
        // Invoke stands to the left of the || so that later behaviours are called even after one
        // has handled the signal.
        if (!life->alive) return;
    }
    if (!handled) WarnOnce(signal, "no behaviour of the object has that method");
}

bool AnimationSequence::Invoke(Component* c, const std::string& method, const Argument& arg) {
    const TypeInfo* type = c->type();
    return type && type->Invoke(type->FromObject(c), method, arg);
}

void AnimationSequence::WarnOnce(Prepared& signal, const std::string& message) {
    if (signal.warned) return;
    // The flag lives in the prepared copy, so a looping sequence warns once until Prepare builds
    // the copies anew.
    signal.warned = true;
    Log::Warning("AnimationSequence on '" + gameObject()->name() + "': signal '" + signal.method + "' at " +
                 std::to_string(signal.time) + " s: " + message);
}

// ---- data ----

void AnimationSignal::Reflect(TypeBuilder<AnimationSignal>& t) {
    t.Field("time", &AnimationSignal::time)
        .Field("target", &AnimationSignal::target)
        .Field("component", &AnimationSignal::component)
        .Field("method", &AnimationSignal::method)
        .Field("argument", &AnimationSignal::argument);
}

void AnimationSequence::Reflect(TypeBuilder<AnimationSequence>& t) {
    // The playback state, such as playhead_ and playing_, is not registered. Play, Pause and Stop
    // are, so a signal can call them on another sequence by name.
    t.Base<Behaviour>()
        .Field("signals", &AnimationSequence::signals_)
        .Field("controls", &AnimationSequence::controlTrack_)
        .Field("duration", &AnimationSequence::duration_)
        .Field("loop", &AnimationSequence::loop_)
        .Field("playOnEnable", &AnimationSequence::playOnEnable_)
        .Field("useUnscaledTime", &AnimationSequence::useUnscaledTime_)
        .Method("Play", &AnimationSequence::Play)
        .Method("Pause", &AnimationSequence::Pause)
        .Method("Stop", &AnimationSequence::Stop);
}

REFLECT_TYPE(AnimationSignal);
REFLECT_TYPE(AnimationSequence);

}  // namespace engine
