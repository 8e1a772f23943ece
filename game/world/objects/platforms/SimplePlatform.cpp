/*
 * Computes a platform's size from its cell counts and registers its editor fields.
 */
#include "game/world/objects/platforms/SimplePlatform.h"

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Transform.h"

engine::Vector3 SimplePlatform::Size() const {
    // Length runs along x, height along y and width along z: 4, 2 and 1 cells of 0.5 give (2, 1,
    // 0.5). The transform's scale is not included, and customGridSize plays no part.
    return engine::Vector3(static_cast<float>(length), static_cast<float>(height),
                           static_cast<float>(width)) *
           gridSize;
}

void SimplePlatform::Reflect(engine::TypeBuilder<SimplePlatform>& t) {
    t.Base<EditablePlatformBase>()
        .Field("length", &SimplePlatform::length)
        .Field("height", &SimplePlatform::height)
        .Field("width", &SimplePlatform::width)
        .Field("customGridSize", &SimplePlatform::customGridSize)
        .Field("gridSize", &SimplePlatform::gridSize)
        .Field("collider", &SimplePlatform::collider)
        .Field("meshTransform", &SimplePlatform::meshTransform)
        .Field("useColliderForEditing", &SimplePlatform::useColliderForEditing);
}

REFLECT_TYPE(SimplePlatform);
