/*
 * Lerp works out a local position and either writes it at once or, with animationOverride, enables
 * the component and leaves the write to LateUpdate. LateUpdate stores what it wrote, and
 * FixedUpdate can put that back.
 */
#include "game/ui/effects/TransformLerper.h"

#include "engine/core/Mathf.h"

void TransformLerper::Lerp(float t) {
    lerpPosition = engine::Vector3::Lerp(posOne, posTwo, engine::Mathf::Clamp01(t));
    if (animationOverride) SetEnabled(true);
    else transform()->SetLocalPosition(lerpPosition);
}

void TransformLerper::LateUpdate() {
    if (!animationOverride) {
        SetEnabled(false);
        return;
    }
    // An animated x of 3, a rest x of 1 and a lerp x of 5 give 3 - 1 + 5 = 7. Additive mode needs
    // the animation to rewrite the position every frame; otherwise the last result would be added
    // to again.
    currentPosition = additive ? transform()->localPosition() - defPos + lerpPosition : lerpPosition;
    transform()->SetLocalPosition(currentPosition);
    if (addOutTransform) addOutTransform->SetPositionAndRotation(transform()->position(), transform()->rotation());
}

void TransformLerper::FixedUpdate() {
    if (physicsAnimation) transform()->SetLocalPosition(currentPosition);
}

void TransformLerper::Reflect(engine::TypeBuilder<TransformLerper>& t) {
    t.Base<engine::Behaviour>()
        .Field("posOne", &TransformLerper::posOne)
        .Field("posTwo", &TransformLerper::posTwo)
        .Field("animationOverride", &TransformLerper::animationOverride)
        .Field("additive", &TransformLerper::additive)
        .Field("physicsAnimation", &TransformLerper::physicsAnimation)
        .Field("defPos", &TransformLerper::defPos)
        .Field("addOutTransform", &TransformLerper::addOutTransform)
        .Method("Lerp", &TransformLerper::Lerp);
}

REFLECT_TYPE(TransformLerper);
