#pragma once
// Moves the whole mesh of its graphic by a constant offset (a pressed look, a
// nudge that layout should not know about).
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

class UIGraphicsOffset : public engine::BaseMeshEffect {
public:
    engine::Vector2 offset;

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void Reflect(engine::TypeBuilder<UIGraphicsOffset>& t);

private:
    std::vector<engine::UIVertex> verts_;  // kept between rebuilds
};
