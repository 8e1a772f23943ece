/*
 * Replays the animator's current state from a random time once, on Start; an object without an
 * animator is left alone.
 */
#include "game/world/objects/effects/AnimationPlayRandomFrame.h"

#include "engine/core/Random.h"
#include "engine/render/Animator.h"

void AnimationPlayRandomFrame::PlayAnimationFromRandomFrame(engine::Animator& animator) {
    const int state = animator.GetCurrentAnimatorStateInfo(0).fullPathHash;
    // A zero hash is taken as no current state, so there is nothing to replay.
    if (state == 0) return;
    animator.Play(state, 0, engine::Random::value());
}

void AnimationPlayRandomFrame::Start() {
    if (auto* animator = GetComponent<engine::Animator>()) PlayAnimationFromRandomFrame(*animator);
}

void AnimationPlayRandomFrame::Reflect(engine::TypeBuilder<AnimationPlayRandomFrame>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(AnimationPlayRandomFrame);
