#pragma once
// Places its object between two transforms by a progress meant to be animated, with constant
// offsets along and across the way, late in every frame.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class PositionLerper : public engine::Behaviour {
public:
    float progress = 0.0f;
    float collinearDispersion = 0.0f;
    float ortogonalDispersion = 0.0f;
    engine::Ref<engine::Transform> moveFrom;  // unset: its own transform
    engine::Ref<engine::Transform> moveTo;    // unset: its own transform

    PositionLerper* InitSelf(engine::Transform* from, engine::Transform* to);

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<PositionLerper>& t);
};
