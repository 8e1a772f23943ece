/*
 * Awake keeps the transform that Update then turns by speed times frame time, so the turn per
 * second does not depend on the frame rate.
 */
#include "game/world/objects/TransformRotator.h"

#include "engine/core/Random.h"
#include "engine/runtime/Time.h"

void TransformRotator::Awake() {
    ownTransform = transform();
    // Normalizing keeps the axis and drops the speed: (0, 30, 0) with a random value of 0.25 gives
    // (0, 90, 0).
    if (randomizeOnStart)
        ownTransform->Rotate(rotatinonSpeed.normalized() * (engine::Random::value() * 360.0f));
}

void TransformRotator::Update() {
    if (engine::Transform* t = ownTransform.get()) t->Rotate(rotatinonSpeed * engine::Time::deltaTime);
}

void TransformRotator::Reflect(engine::TypeBuilder<TransformRotator>& t) {
    t.Base<engine::Behaviour>()
        .Field("rotatinonSpeed", &TransformRotator::rotatinonSpeed)
        .Field("randomizeOnStart", &TransformRotator::randomizeOnStart);
}

REFLECT_TYPE(TransformRotator);
