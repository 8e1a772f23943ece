#pragma once
// A graphic that draws nothing: an invisible area that still takes pointers.
#include "engine/ui/Graphic.h"

class NonDrawingGraphic : public engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

    static void Reflect(engine::TypeBuilder<NonDrawingGraphic>& t);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};
