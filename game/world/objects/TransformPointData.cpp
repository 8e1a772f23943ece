/*
 * Converts a stored local point and normal to world space with the transform as it stands at each
 * call, so no world value is cached. Equality and hashing both start from the transform's
 * identity.
 */
#include "game/world/objects/TransformPointData.h"

#include <functional>

#include "engine/runtime/GameObject.h"

namespace {
// A squared limit, so the allowed distance is about 0.032: points 0.03 apart match (0.0009),
// points 0.04 apart do not (0.0016).
constexpr float kSameSqrDistance = 0.001f;
}

TransformPointData::TransformPointData(engine::Transform* transform)
    : trans(transform), localPos(engine::Vector3::zero()), localNormal(engine::Vector3::up()) {}

TransformPointData::TransformPointData(engine::Transform* transform, engine::Vector3 localPosition,
                                       engine::Vector3 normal)
    : trans(transform),
      localPos(localPosition),
      // Without a transform world and local space are one.
      localNormal(transform ? transform->InverseTransformVector(normal) : normal) {}

engine::Vector3 TransformPointData::WorldPos() const {
    const engine::Transform* t = trans.get();
    return t ? t->TransformPoint(localPos) : engine::Vector3::zero();
}

engine::Vector3 TransformPointData::WorldNormal() const {
    const engine::Transform* t = trans.get();
    return t ? t->TransformVector(localNormal) : engine::Vector3::up();
}

bool TransformPointData::Equals(const TransformPointData& other) const {
    // A destroyed transform counts as missing.
    if (trans.get() != other.trans.get()) return false;
    return (localPos - other.localPos).sqrMagnitude() < kSameSqrDistance &&
           (localNormal - other.localNormal).sqrMagnitude() < kSameSqrDistance;
}

size_t TransformPointData::GetHashCode() const {
    // Position and normal stay out of the hash: two points that compare equal may differ slightly
    // in them, and equal points must hash alike.
    return std::hash<const void*>{}(trans.get());
}

void TransformPointData::Reflect(engine::TypeBuilder<TransformPointData>& t) {
    t.Field("trans", &TransformPointData::trans)
        .Field("localPos", &TransformPointData::localPos)
        .Field("localNormal", &TransformPointData::localNormal)
        .Field("IsValid", &TransformPointData::IsValid);
}

REFLECT_TYPE(TransformPointData);
