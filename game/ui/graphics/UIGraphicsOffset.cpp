/*
 * Reads the mesh out as a triangle list, shifts each vertex in x and y, and writes the list back.
 */
#include "game/ui/graphics/UIGraphicsOffset.h"

#include "engine/ui/VertexHelper.h"

void UIGraphicsOffset::Reflect(engine::TypeBuilder<UIGraphicsOffset>& t) {
    t.Base<engine::BaseMeshEffect>().Field("offset", &UIGraphicsOffset::offset);
}
REFLECT_TYPE(UIGraphicsOffset);

void UIGraphicsOffset::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(verts_);
    for (engine::UIVertex& v : verts_) {
        v.position.x += offset.x;
        v.position.y += offset.y;
    }
    // The old mesh must go first, or the unmoved triangles would remain beside the moved ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts_);
}
