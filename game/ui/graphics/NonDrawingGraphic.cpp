/*
 * Leaves the mesh empty on each populate, so the graphic contributes no vertices to draw.
 */
#include "game/ui/graphics/NonDrawingGraphic.h"

#include "engine/ui/VertexHelper.h"

void NonDrawingGraphic::Reflect(engine::TypeBuilder<NonDrawingGraphic>& t) { t.Base<engine::Graphic>(); }
REFLECT_TYPE(NonDrawingGraphic);

void NonDrawingGraphic::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }
