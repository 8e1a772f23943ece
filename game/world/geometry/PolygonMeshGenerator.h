#pragma once
// Closed slabs from 2D outlines: front and back caps at +-thickness/2 and four vertices per
// side edge, so 6n vertices and 12n - 12 indices for n points. Work arrays are reused per length.
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"

namespace Shard {

class PolygonMeshGenerator {
public:
    // A new mesh of the outline; uv is texture coordinates per local unit.
    static std::shared_ptr<engine::Mesh> CreateMesh(const std::vector<engine::Vector2>& polygon,
                                                    float thickness, engine::Vector2 uv);
};

}  // namespace Shard
