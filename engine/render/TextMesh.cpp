/*
 * Draws world text as one textured quad per glyph and reports the box it fills. One layout
 * function, shared by all text meshes, is run afresh on each bounds() call and on each Draw that
 * has text. Both write into the same file-level glyph buffer, so a layout must not call either of
 * them on a text mesh while it is filling that buffer.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/runtime/Transform.h"

namespace engine {

REFLECT_TYPE(TextMesh);

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    t.Base<Renderer>()
        .Field("text", &TextMesh::text_)
        .Field("fontSize", &TextMesh::fontSize_)
        .Field("characterSize", &TextMesh::characterSize_)
        .Field("lineSpacing", &TextMesh::lineSpacing_)
        .Field("color", &TextMesh::color_)
        .Field("anchor", &TextMesh::anchor_)
        .Field("alignment", &TextMesh::alignment_);
}

namespace {

TextMesh::Layout& CurrentLayout() {
    static TextMesh::Layout layout;
    return layout;
}

// Scratch space kept between calls so its memory is reused; both users clear it before the layout
// fills it.
std::vector<TextMeshGlyph> glyphs;

// A font size of 10 makes a line one unit tall at characterSize 1.
constexpr float kUnitsPerFontSize = 0.1f;
constexpr int kDefaultFontSize = 10;
// Average advance of a glyph as a share of the line height, for the estimate.
constexpr float kAdvanceRatio = 0.55f;

}  // namespace

void TextMesh::SetLayout(Layout layout) { CurrentLayout() = std::move(layout); }

bool TextMesh::hasLayout() { return static_cast<bool>(CurrentLayout()); }

// Sizes of 0 or less count as 10. Font size 20 at characterSize 0.5 gives a line of 1 unit.
float TextMesh::lineHeight() const {
    return static_cast<float>(fontSize_ > 0 ? fontSize_ : kDefaultFontSize) * kUnitsPerFontSize * characterSize_;
}

Bounds TextMesh::EstimatedLocalBounds() const {
    size_t lines = 1, longest = 0, current = 0;
    // Finds the line count and the longest line in chars: "ab\ncde" gives 2 and 3.
    for (char c : text_) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    float h = lineHeight();
    float width = static_cast<float>(longest) * h * kAdvanceRatio;
    // Line spacing scales only the steps after the first line, so a single line is exactly h tall.
    float height = h + static_cast<float>(lines - 1) * h * lineSpacing_;
    // Relies on TextAnchor listing its values row by row, three to a row. MiddleCenter is 4, so
    // column 1 and row 1, which puts the block's centre on the origin; reordering the enum would
    // shift the box.
    int a = static_cast<int>(anchor_);
    // Columns: left, centre, right; rows: upper, middle, lower.
    float left = -width * 0.5f * static_cast<float>(a % 3);
    float top = height * 0.5f * static_cast<float>(a / 3);
    return Bounds(Vector3(left + width * 0.5f, top - height * 0.5f, 0.0f), Vector3(width, height, 0.0f));
}

Bounds TextMesh::bounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    auto& layout = CurrentLayout();
    if (!layout) return TransformBounds(EstimatedLocalBounds(), m);
    glyphs.clear();
    layout(*this, glyphs);
    // Without glyphs there is no first corner to start from, so the box shrinks to a point at the
    // object.
    if (glyphs.empty()) return Bounds(transform()->position(), Vector3::zero());
    // Starts at a glyph corner rather than at the origin, which the text need not cover.
    Bounds local(Vector3(glyphs[0].min), Vector3::zero());
    for (const auto& g : glyphs) {
        local.Encapsulate(Vector3(g.min));
        local.Encapsulate(Vector3(g.max));
    }
    return TransformBounds(local, m);
}

void TextMesh::Draw(RenderContext& context) {
    auto& layout = CurrentLayout();
    if (!layout || text_.empty()) return;
    glyphs.clear();
    const Texture* atlas = layout(*this, glyphs);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Color tint = color_ * ResolveLook(0).color;
    const DrawStyle style{atlas, sortingOrder(), true};
    for (const auto& g : glyphs) {
        Color c = tint * g.color;
        // World uvs start at the texture's bottom-left.
        float u0 = g.uvTopLeft.x, u1 = g.uvBottomRight.x, vTop = 1.0f - g.uvTopLeft.y, vBottom = 1.0f - g.uvBottomRight.y;
        WorldVertex bl{m.MultiplyPoint3x4({g.min.x, g.min.y, 0.0f}), c, {u0, vBottom}};
        WorldVertex tl{m.MultiplyPoint3x4({g.min.x, g.max.y, 0.0f}), c, {u0, vTop}};
        WorldVertex tr{m.MultiplyPoint3x4({g.max.x, g.max.y, 0.0f}), c, {u1, vTop}};
        WorldVertex br{m.MultiplyPoint3x4({g.max.x, g.min.y, 0.0f}), c, {u1, vBottom}};
        // The two triangles share the diagonal from bl to tr and wind the same way round.
        context.AddTriangle(bl, tl, tr, style);
        context.AddTriangle(bl, tr, br, style);
    }
}

}  // namespace engine
