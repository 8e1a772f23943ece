#pragma once
// Up to three stars, each count with its own poses (one star centred, two apart...).
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "game/world/geometry/TransformData.h"

class StarsLayout : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> stars1;
    engine::Ref<engine::Transform> stars2;
    engine::Ref<engine::Transform> stars3;
    TransformData oneStar1;
    TransformData twoStar1;
    TransformData twoStar2;
    TransformData threeStar1;
    TransformData threeStar2;
    TransformData threeStar3;

    // count is clamped to 0..3.
    void SetCount(int count);

    static void Reflect(engine::TypeBuilder<StarsLayout>& t);

private:
    static void Show(engine::Transform* star, const TransformData* pose);
};
