#pragma once
// HoleMask: a graphic over its rect except for a rectangular hole, which lets
// the widget under it show and take pointers (a tutorial dims the screen and
// leaves the one button to press open). The hole follows a target rect when one
// is set, else holeRect in this rect's own space; padding grows it.
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class HoleMask : public Graphic {
public:
    RectTransform* target() const { return target_.get(); }
    void SetTarget(RectTransform* target);
    Rect holeRect() const { return holeRect_; }
    void SetHoleRect(Rect r);
    float padding() const { return padding_; }
    void SetPadding(float p);

    // The hole in this rect's own space, inside the rect; empty when there is none.
    Rect HoleInLocalSpace() const;

    void PrepareForRebuild() override;

    static void Reflect(TypeBuilder<HoleMask>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Pointers in the hole fall through to what is below.
    bool IsRaycastLocationValid(Vector2 worldPoint) const override;

private:
    Ref<RectTransform> target_;
    Rect holeRect_;
    float padding_ = 0.0f;
    Rect builtHole_;
};

}  // namespace engine
