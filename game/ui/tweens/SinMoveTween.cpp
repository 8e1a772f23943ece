/*
 * Moves the root each frame by the change in a sine offset, remembering the offset applied last.
 */
#include "game/ui/tweens/SinMoveTween.h"

#include <cmath>

#include "engine/runtime/Time.h"

void SinMoveTween::Update() {
    if (!IsPlaying() || !tweenRoot) return;
    const float s = std::sin((static_cast<float>(engine::Time::time) + timeOffset) * freauency);
    const engine::Vector3 offset = magnitude * s;
    // If the last offset was 0.3 and the new one is 0.5, the root moves by 0.2, keeping whatever
    // others added to its position.
    tweenRoot->SetPosition(tweenRoot->position() + offset - positionOffset);
    positionOffset = offset;
}

void SinMoveTween::Reflect(engine::TypeBuilder<SinMoveTween>& t) {
    t.Base<TransformTweenBase>()
        .Field("magnitude", &SinMoveTween::magnitude)
        .Field("freauency", &SinMoveTween::freauency)
        .Field("timeOffset", &SinMoveTween::timeOffset);
}

REFLECT_TYPE(SinMoveTween);
