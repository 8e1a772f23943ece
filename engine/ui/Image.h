#pragma once
// Image: a sprite (a texture, or a part of one) or a plain colour over the rect.
// Simple stretches it; Sliced keeps the border (left, bottom, right, top in
// sprite pixels) unstretched and stretches the middle; Filled shows only part of
// it, horizontally, vertically or as a clock sweep, by fillAmount.
#include "engine/core/Rect.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values by method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    Texture* sprite() const { return sprite_.get(); }
    void SetSprite(Texture* texture);
    // The part of the texture that is the sprite, in pixels from its bottom-left; empty means all of it.
    Rect spriteRect() const { return spriteRect_; }
    void SetSpriteRect(Rect r);
    // Left, bottom, right and top border for Sliced, in sprite pixels.
    Vector4 border() const { return border_; }
    void SetBorder(Vector4 b);
    // Sprite pixels per canvas unit, for borders and preferred size.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnit_; }
    void SetPixelsPerUnitMultiplier(float v);

    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);

    const Texture* mainTexture() const override { return sprite_.get(); }

    float minWidth() const override;
    float preferredWidth() const override;
    float minHeight() const override;
    float preferredHeight() const override;

    static void Reflect(TypeBuilder<Image>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    // The sprite's pixel rect (the whole texture when spriteRect is empty), or empty with no sprite.
    Rect SpritePixels() const;
    Rect OuterUV() const;
    Rect DrawingRect() const;
    void PopulateSimple(VertexHelper& vh, Color32 color) const;
    void PopulateSliced(VertexHelper& vh, Color32 color) const;
    void PopulateFilled(VertexHelper& vh, Color32 color) const;
    void PopulateRadial(VertexHelper& vh, Color32 color, const Rect& r, const Rect& uv) const;

    Ref<Texture> sprite_;
    Rect spriteRect_;
    Vector4 border_;
    float pixelsPerUnit_ = 1.0f;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
