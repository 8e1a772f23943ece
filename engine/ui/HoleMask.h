#pragma once
// HoleMask: a graphic over its rect except for a rectangular hole, which lets
// the widget under it show and take pointers (a tutorial dims the screen and
// leaves the one button to press open). The hole follows a target rect when one
// is set, else holeRect in this rect's own space; padding grows it. With a
// holeSprite the hole takes the sprite's shape: open where the sprite is
// opaque, covered where it is clear, for drawing and for pointers alike.
#include <cstdint>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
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

    // Stretched over the hole; null keeps the hole rectangular.
    Texture* holeSprite() const { return holeSprite_.get(); }
    void SetHoleSprite(Texture* sprite);

    // The hole in this rect's own space, inside the rect; empty when there is none.
    Rect HoleInLocalSpace() const;

    void PrepareForRebuild() override;
    // The sprite's cutout when there is a hole sprite, else none.
    const Texture* mainTexture() const override { return holeSprite_ ? cutout_.get() : nullptr; }

    static void Reflect(TypeBuilder<HoleMask>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Pointers in the hole fall through to what is below.
    bool IsRaycastLocationValid(Vector2 worldPoint) const override;

private:
    // The sprite with its alpha turned over, framed by one opaque texel for the cover around the hole.
    void BuildCutout();
    // Where the hole is open: the sprite's alpha at a point of the hole, at least one half.
    bool IsOpenAt(Rect hole, Vector2 local) const;

    Ref<RectTransform> target_;
    Ref<Texture> holeSprite_;
    std::unique_ptr<Texture> cutout_;
    const Texture* builtSprite_ = nullptr;
    uint32_t builtRevision_ = 0;
    Rect holeRect_;
    float padding_ = 0.0f;
    Rect builtHole_;
};

}  // namespace engine
