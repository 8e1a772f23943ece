/*
 * Turns size and pivot into a rectangle in local space and draws it as two triangles in world
 * space. bounds and Draw each work out that rectangle, so a change to one has to be matched in the
 * other or culling will use the wrong box.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"
#include "engine/runtime/Transform.h"

namespace engine {

REFLECT_TYPE(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("size", &SpriteRenderer::size_)
        .Field("pivot", &SpriteRenderer::pivot_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
}

Bounds SpriteRenderer::bounds() const {
    // For size (2, 1), pivot (0, 0) puts the centre at (1, 0.5), and pivot (0.5, 0.5) puts it at
    // the origin.
    Vector3 center{(0.5f - pivot_.x) * size_.x, (0.5f - pivot_.y) * size_.y, 0.0f};
    return TransformBounds(Bounds(center, Vector3(size_.x, size_.y, 0.0f)), transform()->localToWorldMatrix());
}

void SpriteRenderer::Draw(RenderContext& context) {
    const SurfaceLook look = ResolveLook(0);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const float x0 = -pivot_.x * size_.x, x1 = x0 + size_.x;
    const float y0 = -pivot_.y * size_.y, y1 = y0 + size_.y;
    // Flipping swaps texture coordinates, not corners, so the rectangle and its bounds stay where
    // they are.
    const float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = flipY_ ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const Color c = color_ * look.color;
    auto corner = [&](float x, float y, float u, float v) { return WorldVertex{m.MultiplyPoint3x4({x, y, 0.0f}), c, {u, v}}; };
    WorldVertex bl = corner(x0, y0, u0, v0), tl = corner(x0, y1, u0, v1);
    WorldVertex tr = corner(x1, y1, u1, v1), br = corner(x1, y0, u1, v0);
    // The sprite wins over the texture from the material and its blocks.
    const Texture* texture = sprite_ ? sprite_.get() : look.texture;
    const DrawStyle style{texture, sortingOrder(), true};
    context.AddTriangle(bl, tl, tr, style);
    context.AddTriangle(bl, tr, br, style);
}

}  // namespace engine
