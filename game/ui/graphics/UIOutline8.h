#pragma once
// An outline of eight shadow copies around the graphic: the four diagonals at
// the effect distance and the four sides at SR2 times it, so the ring looks
// even at every angle.
#include <vector>

#include "game/ui/graphics/UICustomShadow.h"

class UIOutline8 : public UICustomShadow {
public:
    static constexpr float SR2 = 1.4142135f;

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void Reflect(engine::TypeBuilder<UIOutline8>& t);

private:
    // Shared by every outline: rebuilds run one at a time on the main thread.
    static std::vector<engine::UIVertex> verts_;
};
