#pragma once
// A local pose: position, Euler angles (degrees) and scale.
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Transform.h"

struct TransformData {
    engine::Vector3 position;
    engine::Vector3 angles;
    engine::Vector3 scale = engine::Vector3::one();

    static void Reflect(engine::TypeBuilder<TransformData>& t) {
        t.Field("position", &TransformData::position)
            .Field("angles", &TransformData::angles)
            .Field("scale", &TransformData::scale);
    }
};

struct TransformDataExtensions {
    // Local position, then local Euler angles, then local scale.
    static void SetTransformData(engine::Transform* transform, const TransformData& data) {
        transform->SetLocalPosition(data.position);
        transform->SetLocalEulerAngles(data.angles);
        transform->SetLocalScale(data.scale);
    }
};
