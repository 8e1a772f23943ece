#pragma once
// A level platform sized in grid cells in the editor; at run time only its size is read (the
// on-screen arrow that points at it).
#include "engine/core/Vector3.h"
#include "game/world/objects/platforms/EditablePlatformBase.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class SimplePlatform : public EditablePlatformBase {
public:
    static constexpr float DEFAULT_GRID_SIZE = 0.5f;

    int length = 1;  // cells
    int height = 1;
    int width = 1;
    bool customGridSize = false;
    float gridSize = DEFAULT_GRID_SIZE;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::Transform> meshTransform;
    bool useColliderForEditing = false;

    // gridSize times (length, height, width), in the platform's local axes.
    engine::Vector3 Size() const;

    static void Reflect(engine::TypeBuilder<SimplePlatform>& t);
};
