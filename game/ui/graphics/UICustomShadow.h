#pragma once
// The game's shadow: like the engine's, but with the follow-alpha switch on the
// shadow fades with the fifth power of the graphic's alpha, so a half-faded
// label drops its outline almost entirely instead of showing a grey halo.
#include <cstdint>
#include <vector>

#include "engine/ui/Shadow.h"

class UICustomShadow : public engine::Shadow {
public:
    static constexpr float COLOR32_TO_COLOR_MULT = 1.0f / 255.0f;

    // One shadow pass over verts[start, end): see engine::Shadow::ApplyShadowZeroAlloc.
    void ApplyEffectZeroAlloc(std::vector<engine::UIVertex>& verts, engine::Color32 c, int start, int end, float x,
                              float y) const;

    static void Reflect(engine::TypeBuilder<UICustomShadow>& t);

protected:
    engine::Color32 ShadowColor(engine::Color32 c, engine::Color32 vertex) const override;
};
