#pragma once
// A point and a normal fixed to a transform: where a knife sticks or respawns. Follows the
// transform as it moves, turns or scales; a missing transform reads as origin and up.
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Transform.h"

struct TransformPointData {
    engine::Ref<engine::Transform> trans;
    engine::Vector3 localPos;
    engine::Vector3 localNormal;  // local direction; carries the transform's scale
    bool IsValid = true;

    TransformPointData() = default;
    // The transform's origin with local normal (0, 1, 0).
    explicit TransformPointData(engine::Transform* transform);
    // localPosition is already local; normal is a world direction, stored in local space.
    TransformPointData(engine::Transform* transform, engine::Vector3 localPosition, engine::Vector3 normal);

    engine::Transform* Transform() const { return trans.get(); }
    engine::Vector3 LocalPos() const { return localPos; }
    engine::Vector3 LocalNormal() const { return localNormal; }
    engine::Vector3 WorldPos() const;
    engine::Vector3 WorldNormal() const;

    // Same transform (two missing ones count as the same) and local position and normal
    // each within a squared distance below 0.001; world positions and IsValid are ignored.
    bool Equals(const TransformPointData& other) const;
    // The transform's identity; defined only for points that have a transform.
    size_t GetHashCode() const;

    static void Reflect(engine::TypeBuilder<TransformPointData>& t);
};

// Shared by reference, as the knife, the controller and the level pass it around.
using TransformPointDataPtr = std::shared_ptr<TransformPointData>;
