#pragma once
// A point and a normal fixed to a transform: where a knife sticks or respawns. Follows the
// transform as it moves, turns or scales; a missing transform reads as origin and up.
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Transform.h"

namespace transform_point_blocks {
// Recycled blocks of one size each: a knife makes a point on every stick and checkpoint pass,
// and steady play must not reach the heap for them. Blocks are kept for reuse, never freed.
void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace transform_point_blocks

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

    // A shared point in recycled memory: use it in place of std::make_shared.
    template <class... Args>
    static std::shared_ptr<TransformPointData> Make(Args&&... args) {
        return std::allocate_shared<TransformPointData>(
            transform_point_blocks::Allocator<TransformPointData>(), std::forward<Args>(args)...);
    }

    static void Reflect(engine::TypeBuilder<TransformPointData>& t);
};

// Shared by reference, as the knife, the controller and the level pass it around.
using TransformPointDataPtr = std::shared_ptr<TransformPointData>;
