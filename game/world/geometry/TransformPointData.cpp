/*
 * Keeps a point and a normal in a transform's local space and converts them to world space on
 * demand, so a moving transform needs no update here. Memory for shared points comes from Take and
 * goes back through Give. Both use four free lists under one mutex, each list holding blocks of a
 * single size linked through the blocks themselves.
 */
#include "game/world/geometry/TransformPointData.h"

#include <array>
#include <functional>
#include <mutex>
#include <new>

#include "engine/runtime/GameObject.h"

namespace {
// Squared, so it stands for a distance of about 0.032.
constexpr float kSameSqrDistance = 0.001f;

// A few sizes at most (one per kind of shared block); blocks of any other size use the heap.
struct FreeList {
    // 0 until Give claims the list for a size; it keeps that size from then on.
    std::size_t size = 0;
    void* head = nullptr;  // each free block holds the next one's address
};
constinit std::mutex freeListsLock;
constinit std::array<FreeList, 4> freeLists{};
}  // namespace

void* transform_point_blocks::Take(std::size_t size) {
    {
        std::lock_guard<std::mutex> lock(freeListsLock);
        for (FreeList& list : freeLists) {
            if (list.size != size || !list.head) continue;
            void* block = list.head;
            list.head = *static_cast<void**>(block);
            return block;
        }
    }
    // Give writes a link into the block, so even the smallest one must have room for a pointer.
    return ::operator new(size < sizeof(void*) ? sizeof(void*) : size);
}

void transform_point_blocks::Give(void* block, std::size_t size) noexcept {
    std::lock_guard<std::mutex> lock(freeListsLock);
    for (FreeList& list : freeLists) {
        // Lists are claimed from the front, so a matching one comes before any unclaimed one: with
        // sizes 48, 64, 0, 0 a block of 64 goes to the second list and one of 80 claims the third.
        if (list.size != size && list.size != 0) continue;
        list.size = size;
        *static_cast<void**>(block) = list.head;
        list.head = block;
        return;
    }
    ::operator delete(block);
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

// Equals tolerates small differences in position and normal, so neither may enter the hash; points
// on the same transform all share one value.
size_t TransformPointData::GetHashCode() const {
    return std::hash<const void*>{}(trans.get());
}

void TransformPointData::Reflect(engine::TypeBuilder<TransformPointData>& t) {
    t.Field("trans", &TransformPointData::trans)
        .Field("localPos", &TransformPointData::localPos)
        .Field("localNormal", &TransformPointData::localNormal)
        .Field("IsValid", &TransformPointData::IsValid);
}

REFLECT_TYPE(TransformPointData);
