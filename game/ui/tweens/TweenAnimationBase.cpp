/*
 * Keeps the playing flag and the current play promise that the tweens share. Play and PlayPromise
 * set the flag before PlayInternal, so a run can test IsPlaying from its first step and may even
 * complete within that call.
 */
#include "game/ui/tweens/TweenAnimationBase.h"

void TweenAnimationBase::Play() {
    if (!CanPlay()) return;
    SetPlaying(true);
    PlayInternal();
}

engine::Promise<> TweenAnimationBase::PlayPromise() {
    engine::Promise<> promise;
    // Stored before the run starts, because a run of no length may complete inside PlayInternal
    // and resolves whatever is stored here.
    playPromise = promise;
    if (!CanPlay()) return promise;
    SetPlaying(true);
    PlayInternal();
    return promise;
}

void TweenAnimationBase::Stop() {
    StopInternal();
    SetPlaying(false);
}

void TweenAnimationBase::ResetTween() {
    StopInternal();
    SetPlaying(false);
}

void TweenAnimationBase::TryResolvePlayPromise() {
    // A settled promise stays stored, so a later run started by Play finds it no longer pending
    // and resolves nothing.
    if (!playPromise || !playPromise->IsPending()) return;
    // A copy: a continuation may replace the play promise while this one resolves.
    engine::Promise<> promise = *playPromise;
    promise.Resolve();
}

void TweenAnimationBase::Complete() {
    TryResolvePlayPromise();
    SetPlaying(false);
}

void TweenAnimationBase::OnEnable() {
    if (playOnEnable) {
        Play();
        return;
    }
    // Clears a playing flag left over from before the component was disabled and has the heir
    // restore its resting state.
    StopInternal();
    SetPlaying(false);
}

void TweenAnimationBase::Reflect(engine::TypeBuilder<TweenAnimationBase>& t) {
    t.Base<engine::Behaviour>()
        .Field("playOnEnable", &TweenAnimationBase::playOnEnable)
        .Field("interruptible", &TweenAnimationBase::interruptible)
        .Method("Play", &TweenAnimationBase::Play)
        .Method("Stop", &TweenAnimationBase::Stop)
        .Method("ResetTween", &TweenAnimationBase::ResetTween)
        .Method("Enable", &TweenAnimationBase::Enable)
        .Method("Disable", &TweenAnimationBase::Disable);
}

REFLECT_TYPE(TweenAnimationBase);
