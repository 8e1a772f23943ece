#pragma once
// UIVertex: one vertex of a widget's mesh, in the widget's own rect space
// (the pivot at the origin, y up). uv0 has its origin at the texture's
// bottom-left, as for world meshes.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

}  // namespace engine
