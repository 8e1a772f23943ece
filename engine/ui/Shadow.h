#pragma once
// Shadow: draws a copy of the graphic's mesh behind it, shifted by the effect
// distance and painted in the effect colour. With useGraphicAlpha the copy
// fades with the graphic's own vertex alpha.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

    static void Reflect(TypeBuilder<Shadow>& t);

protected:
    // For each vertex in [start, end): appends an untouched copy (so the
    // original ends up drawn on top) and turns vertex i into the shadow,
    // moved by (x, y) and painted c. Grows the capacity once, up front.
    void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 c, int start, int end, float x, float y) const;
    // The shadow colour of one vertex: c, with its alpha scaled by the
    // vertex's alpha when useGraphicAlpha is on.
    virtual Color32 ShadowColor(Color32 c, Color32 vertex) const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
    std::vector<UIVertex> stream_;  // reused by every rebuild
};

}  // namespace engine
