/*
 * Plays control clips by comparing a move of the playhead with the span of each clip, then telling
 * the clip's component that it starts, what its time is and that it stops. active_ remembers by
 * clip index which clips have been started, so a clip entered in one Evaluate can be stopped by a
 * later one or by StopAll.
 */
#include "engine/render/AnimationControlTrack.h"

#include <algorithm>

namespace engine {

void AnimationControlClip::Reflect(TypeBuilder<AnimationControlClip>& t) {
    t.Field("start", &AnimationControlClip::start)
        .Field("duration", &AnimationControlClip::duration)
        .Field("component", &AnimationControlClip::component);
}

void AnimationControlTrack::Reflect(TypeBuilder<AnimationControlTrack>& t) {
    t.Field("clips", &AnimationControlTrack::clips_);
}

REFLECT_TYPE(AnimationControlClip);
REFLECT_TYPE(AnimationControlTrack);

void AnimationControlTrack::AddClip(float start, float duration, Component* component) {
    clips_.push_back({start, duration, Ref<Component>(component)});
}

ITimeControl* AnimationControlTrack::Target(const AnimationControlClip& clip) {
    // Null both when there is no component and when it does not implement ITimeControl.
    return dynamic_cast<ITimeControl*>(clip.component.get());
}

void AnimationControlTrack::Evaluate(double from, double to) {
    if (active_.size() < clips_.size()) active_.resize(clips_.size(), false);
    for (size_t i = 0; i < clips_.size(); ++i) {
        const AnimationControlClip& clip = clips_[i];
        ITimeControl* target = Target(clip);
        if (!target) {
            active_[i] = false;
            continue;
        }
        const double start = clip.start;
        // A negative duration counts as 0, which keeps end from falling below start, as std::clamp
        // requires.
        const double end = start + std::max(0.0f, clip.duration);
        const bool inside = to >= start && to <= end;
        // A clip from 1 to 1.5 is crossed by a step from 0.75 to 2: it starts, gets SetTime(0.5)
        // and stops within this call.
        const bool crossed = (from < start && to > end) || (from > end && to < start);
        if (!active_[i] && (inside || crossed)) {
            active_[i] = true;
            target->OnControlTimeStart();
            // A handler may destroy the component.
            if (!(target = Target(clip))) continue;
        }
        if (!active_[i]) continue;
        target->SetTime(std::clamp(to, start, end) - start);
        if (inside || !(target = Target(clip))) continue;
        active_[i] = false;
        target->OnControlTimeStop();
    }
}

void AnimationControlTrack::StopAll() {
    for (size_t i = 0; i < active_.size() && i < clips_.size(); ++i) {
        if (!active_[i]) continue;
        // Cleared before the call, so a handler that calls StopAll again does not stop this clip
        // twice.
        active_[i] = false;
        if (ITimeControl* target = Target(clips_[i])) target->OnControlTimeStop();
    }
    active_.assign(active_.size(), false);
}

}  // namespace engine
