#pragma once
// The play/stop/promise contract of every tween. A tween drives itself (a routine on its own
// object or per-frame work while playing); there is no tween manager.
//
// One play promise at a time: a promise replaced by a newer PlayPromise is never settled, so
// the continuation of an interrupted run never runs (windows rely on it). A run that completes
// by itself resolves the promise, then clears IsPlaying; Stop and ResetTween resolve nothing.
#include <optional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"

class TweenAnimationBase : public engine::Behaviour {
public:
    bool playOnEnable = false;  // play whenever the component is enabled
    bool interruptible = true;  // a play request during a run restarts it; refused when false

    // Starts a run unless one is in progress and the tween is not interruptible.
    void Play();
    // A new play promise, resolved when the run it names completes by itself. During a run of
    // a tween that is not interruptible the run goes on untouched and the new promise names it.
    engine::Promise<> PlayPromise();
    // Ends the run without settling the play promise.
    void Stop();
    // Back to the resting pose, then stopped.
    virtual void ResetTween();
    // Resolves the play promise when there is one still pending.
    void TryResolvePlayPromise();
    bool IsPlaying() const { return isPlaying; }

    // Switch the component itself (reactions wired in the editor).
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<TweenAnimationBase>& t);

protected:
    virtual void PlayInternal() {}
    virtual void StopInternal() {}

    // Written only by the tween.
    void SetPlaying(bool playing) { isPlaying = playing; }
    // The run completed by itself: resolve, then clear IsPlaying.
    void Complete();
    bool CanPlay() const { return !isPlaying || interruptible; }

    std::optional<engine::Promise<>> playPromise;

private:
    bool isPlaying = false;
};
