/*
 * Builds the mesh of a sprite for its three drawing types and reports its layout sizes.
 * OnPopulateMesh picks the routine by type; each pairs a rect in local space with the matching
 * part of the texture, which OuterUV derives from SpritePixels. Sliced falls back to the simple
 * quad when it has no border or sprite, and Filled hands over to the radial fan for a clock sweep.
 * Setters mark the graphic dirty, and the mesh is computed from the current fields when it is next
 * populated.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vector2 Lerp(const Rect& r, Vector2 t) { return {r.x + r.width * t.x, r.y + r.height * t.y}; }

// The point of `r` at normalised coordinates of `p` within `frame`.
Vector2 Remap(Vector2 p, const Rect& frame, const Rect& r) {
    // A frame without width or height maps to the left or bottom edge instead of dividing by zero.
    Vector2 t{frame.width != 0.0f ? (p.x - frame.x) / frame.width : 0.0f,
              frame.height != 0.0f ? (p.y - frame.y) / frame.height : 0.0f};
    return Lerp(r, t);
}

// Where a ray from the centre at `degrees` leaves the rect.
Vector2 EdgePoint(const Rect& r, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    Vector2 half = r.size() * 0.5f;
    // The distance along the ray to each pair of sides; the nearer one is where it leaves. A ray
    // nearly parallel to a side never meets it, hence infinity. The direction has unit length, so
    // both cannot be infinite.
    float tx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : Mathf::Infinity;
    float ty = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : Mathf::Infinity;
    return r.center() + dir * std::min(tx, ty);
}

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<MaskableGraphic>()
        .Field("sprite", &Image::sprite_)
        .Field("spriteRect", &Image::spriteRect_)
        .Field("border", &Image::border_)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnit_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_);
}
REFLECT_TYPE(Image);

void Image::SetSprite(Texture* texture) {
    if (sprite_.get() == texture) return;
    sprite_ = texture;
    SetAllDirty();
}

// These mark everything dirty, as several of the fields also feed the min or preferred sizes.
#define IMAGE_SETTER(Name, field, Type) \
    void Image::Set##Name(Type v) {     \
        field = v;                      \
        SetAllDirty();                  \
    }
IMAGE_SETTER(SpriteRect, spriteRect_, Rect)
IMAGE_SETTER(Border, border_, Vector4)
IMAGE_SETTER(Type, type_, Type)
IMAGE_SETTER(PreserveAspect, preserveAspect_, bool)
IMAGE_SETTER(FillCenter, fillCenter_, bool)
IMAGE_SETTER(FillMethod, fillMethod_, FillMethod)
IMAGE_SETTER(FillOrigin, fillOrigin_, int)
IMAGE_SETTER(FillClockwise, fillClockwise_, bool)
#undef IMAGE_SETTER

void Image::SetPixelsPerUnitMultiplier(float v) {
    // The value is a divisor in the border and preferred sizes, so zero and negative input fall
    // back to 1.
    pixelsPerUnit_ = v > 0.0f ? v : 1.0f;
    SetAllDirty();
}

void Image::SetFillAmount(float a) {
    a = Mathf::Clamp01(a);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    // The layout sizes and the texture do not depend on the fill amount, so a new mesh is enough,
    // which keeps an animated fill cheap.
    SetVerticesDirty();
}

Rect Image::SpritePixels() const {
    const Texture* t = sprite_.get();
    if (!t) return {};
    if (spriteRect_.width > 0.0f && spriteRect_.height > 0.0f) return spriteRect_;
    return {0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height())};
}

Rect Image::OuterUV() const {
    const Texture* t = sprite_.get();
    if (!t) return {0.0f, 0.0f, 1.0f, 1.0f};
    Rect px = SpritePixels();
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // Pixels to texture fractions: a part 32 wide starting at 64 in a texture 128 wide gives x 0.5
    // and width 0.25.
    return {px.x / w, px.y / h, px.width / w, px.height / h};
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    Rect sprite = SpritePixels();
    // The size checks also protect the two divisions that follow.
    if (!preserveAspect_ || sprite.width <= 0.0f || sprite.height <= 0.0f || r.height <= 0.0f) return r;
    // Shrink one side to the sprite's aspect, keeping the pivot where it is.
    float aspect = sprite.width / sprite.height;
    Vector2 pivot = rectTransform()->pivot();
    // A rect of 200 by 100 with a square sprite is too wide: its width becomes 100, and with a
    // centred pivot x moves by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Color32 color(color_);
    switch (type_) {
    case Type::Simple:
        PopulateSimple(vh, color);
        break;
    case Type::Sliced:
        PopulateSliced(vh, color);
        break;
    case Type::Filled:
        PopulateFilled(vh, color);
        break;
    }
}

void Image::PopulateSimple(VertexHelper& vh, Color32 color) const {
    Rect r = DrawingRect();
    Rect uv = OuterUV();
    vh.AddRectQuad(r.min(), r.max(), color, uv.min(), uv.max());
}

void Image::PopulateSliced(VertexHelper& vh, Color32 color) const {
    if (border_.sqrMagnitude() == 0.0f || !sprite_) {
        PopulateSimple(vh, color);
        return;
    }
    Rect r = rectTransform()->rect();
    Rect uv = OuterUV();
    Rect px = SpritePixels();
    // Borders in canvas units, shrunk together when the rect is smaller than they are.
    float left = border_.x / pixelsPerUnit_, bottom = border_.y / pixelsPerUnit_;
    float right = border_.z / pixelsPerUnit_, top = border_.w / pixelsPerUnit_;
    // One factor for both sides keeps their proportion: borders 30 and 10 in a width of 20 become
    // 15 and 5, and the middle vanishes.
    if (left + right > r.width && left + right > 0.0f) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four grid lines each way bound nine cells. Positions use the canvas-unit borders, which may
    // have been shrunk.
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // UVs use the full pixel borders, so a shrunken border still shows all of its part of the
    // sprite, only smaller.
    const float us[4] = {uv.xMin(), uv.xMin() + border_.x / px.width * uv.width, uv.xMax() - border_.z / px.width * uv.width,
                         uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border_.y / px.height * uv.height,
                         uv.yMax() - border_.w / px.height * uv.height, uv.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Cells without area are skipped, as with a border of zero on one side.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            vh.AddRectQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, color, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::PopulateFilled(VertexHelper& vh, Color32 color) const {
    if (fillAmount_ <= 0.0f) return;
    Rect r = DrawingRect();
    Rect uv = OuterUV();
    if (fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(vh, color, r, uv);
        return;
    }
    // Any method left other than Horizontal fills along the vertical axis.
    int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    Vector2 min = r.min(), max = r.max(), uvMin = uv.min(), uvMax = uv.max();
    // Position and UV are cut at the same fraction, so the sprite is cropped and not squeezed. An
    // amount of 0.25 from origin 1 cuts at 0.75 and keeps the upper or right quarter.
    float cut = Mathf::Lerp(min[axis], max[axis], fillOrigin_ == 1 ? 1.0f - fillAmount_ : fillAmount_);
    float uvCut = Mathf::Lerp(uvMin[axis], uvMax[axis], fillOrigin_ == 1 ? 1.0f - fillAmount_ : fillAmount_);
    if (fillOrigin_ == 1) {
        min[axis] = cut;
        uvMin[axis] = uvCut;
    } else {
        max[axis] = cut;
        uvMax[axis] = uvCut;
    }
    vh.AddRectQuad(min, max, color, uvMin, uvMax);
}

// A fan from the centre: the start edge point, every corner the sweep passes, the end point.
void Image::PopulateRadial(VertexHelper& vh, Color32 color, const Rect& r, const Rect& uv) const {
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The origin is stored as a plain int, so it is clamped before it indexes the table.
    float start = kOriginAngle[Mathf::Clamp(fillOrigin_, 0, 3)];
    float sweep = fillAmount_ * 360.0f;
    float direction = fillClockwise_ ? -1.0f : 1.0f;  // y is up: clockwise turns the angle down
    // Degrees travelled from the start in the fill direction, from 0 up to 360, whichever way the
    // sweep turns.
    auto progress = [&](float angle) { return Wrap360((angle - start) * direction); };
    Vector2 half = r.size() * 0.5f;
    float corners[4];
    int count = 0;
    // Corner angles come from the real proportions; they are 45 degrees off the axes only in a
    // square.
    for (Vector2 s : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}})
        corners[count++] = std::atan2(half.y * s.y, half.x * s.x) * Mathf::Rad2Deg;
    // The fan joins neighbouring points, so corners must be in the order in which the sweep
    // reaches them.
    std::sort(corners, corners + 4, [&](float a, float b) { return progress(a) < progress(b); });

    // The helper may already hold vertices, so triangle indices count from here.
    int center = vh.currentVertCount();
    auto add = [&](Vector2 p) { vh.AddVert({p.x, p.y, 0.0f}, color, Remap(p, r, uv)); };
    add(r.center());
    add(EdgePoint(r, start));
    for (float c : corners) {
        float p = progress(c);
        // For a half fill clockwise from the bottom of a square, corners have progress 45, 135,
        // 225 and 315; the first two lie within the 180-degree sweep. With the centre, start and
        // end that makes five vertices and three triangles.
        if (p > 0.0f && p < sweep) add(EdgePoint(r, c));
    }
    add(EdgePoint(r, start + direction * sweep));
    for (int i = center + 1; i + 1 < vh.currentVertCount(); ++i) vh.AddTriangle(center, i, i + 1);
}

// A sliced image asks for at least its two borders, so that they need not shrink; the other types
// can shrink to nothing.
float Image::minWidth() const { return type_ == Type::Sliced ? (border_.x + border_.z) / pixelsPerUnit_ : 0.0f; }
float Image::minHeight() const { return type_ == Type::Sliced ? (border_.y + border_.w) / pixelsPerUnit_ : 0.0f; }
// Zero without a sprite, since SpritePixels is then empty.
float Image::preferredWidth() const { return SpritePixels().width / pixelsPerUnit_; }
float Image::preferredHeight() const { return SpritePixels().height / pixelsPerUnit_; }

}  // namespace engine
