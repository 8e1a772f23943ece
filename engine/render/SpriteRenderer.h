#pragma once
// SpriteRenderer: a flat textured (or plain) rectangle in the object's xy plane,
// facing -z, unlit and visible from both sides.
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {


class SpriteRenderer : public Renderer {
public:
    // The picture; null draws a plain rectangle of color.
    Texture* sprite() const { return sprite_.get(); }
    void SetSprite(Texture* texture) { sprite_ = Ref<Texture>(texture); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // World units before the transform's scale.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    // The point of the rectangle at the object's origin, 0..1 from the bottom-left.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    Ref<Texture> sprite_;
    Color color_ = Color::white();
    Vector2 size_ = Vector2::one();
    Vector2 pivot_ = {0.5f, 0.5f};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
