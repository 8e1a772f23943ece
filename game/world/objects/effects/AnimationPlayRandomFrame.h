#pragma once
// Starts the object's animation at a random point, so that copies of one animated object placed
// side by side do not move in step.
#include "engine/runtime/Component.h"

namespace engine {
class Animator;
}

class AnimationPlayRandomFrame : public engine::Behaviour {
public:
    // Plays the current state of layer 0 again from a normalised time drawn from [0, 1].
    static void PlayAnimationFromRandomFrame(engine::Animator& animator);

    void Start() override;

    static void Reflect(engine::TypeBuilder<AnimationPlayRandomFrame>& t);
};
