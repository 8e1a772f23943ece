/*
 * Turns the state of a running advertisement into quads appended to a draw list: a clear to the
 * panel colour, a countdown bar along the bottom edge, a close button and, given a font, one line
 * of text. Everything is worked out from the view and screen size passed in, so nothing is kept
 * between calls. Draw sets the order of the pieces. The button's rectangle and the countdown
 * wording come from separate static methods, so a caller can get the same values without drawing.
 */
#include "engine/services/AdvertisingOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

constexpr Color kPanel{0.07f, 0.08f, 0.11f, 1.0f};
constexpr Color kText{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kBarBack{0.25f, 0.27f, 0.32f, 1.0f};
constexpr Color kBarFill{0.98f, 0.76f, 0.18f, 1.0f};
constexpr Color kButton{0.2f, 0.22f, 0.27f, 1.0f};

void AddRect(DrawList& out, const Rect& r, Color color) {
    auto corner = [&](float x, float y) { return DrawVertex{{x, y}, color, {0.0f, 0.0f}}; };
    out.AddQuad(corner(r.xMin(), r.yMin()), corner(r.xMax(), r.yMin()), corner(r.xMax(), r.yMax()),
                corner(r.xMin(), r.yMax()));
}

// A stroke from a to b, `width` pixels wide.
void AddLine(DrawList& out, Vector2 a, Vector2 b, float width, Color color) {
    // n is the direction turned a quarter turn and scaled to half the width, which centres the
    // stroke on the segment. Width 4 along (1, 0) gives n = (0, 2), so the corners lie 2 pixels to
    // either side.
    Vector2 d = (b - a).normalized();
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    auto v = [&](Vector2 p) { return DrawVertex{p, color, {0.0f, 0.0f}}; };
    out.AddQuad(v(a + n), v(b + n), v(b - n), v(a - n));
}

// Plain ASCII text on a baseline starting at `pen`.
void AddText(DrawList& out, Font& font, const std::string& text, Vector2 pen, int pixelSize) {
    // Render every glyph first: a growing atlas moves the uvs of earlier ones.
    for (char c : text) font.GetGlyph(static_cast<unsigned char>(c), pixelSize, FontStyle::Bold);
    // Read after the glyph pass, because the uvs below divide atlas pixels by the final size.
    const Vector2 atlas = font.atlasSize();
    out.Begin(font.atlasTexture());
    for (char c : text) {
        const GlyphInfo& g = font.GetGlyph(static_cast<unsigned char>(c), pixelSize, FontStyle::Bold);
        if (g.hasBitmap) {
            // y grows downwards, so a glyph's top is subtracted: a baseline at 100 and a top of 12
            // start the quad at 88.
            float x0 = pen.x + g.left, y0 = pen.y - g.top, x1 = x0 + g.width, y1 = y0 + g.height;
            float u0 = g.atlasX / atlas.x, u1 = (g.atlasX + g.atlasWidth) / atlas.x;
            float v0 = g.atlasY / atlas.y, v1 = (g.atlasY + g.atlasHeight) / atlas.y;
            out.AddQuad({{x0, y0}, kText, {u0, v0}}, {{x1, y0}, kText, {u1, v0}}, {{x1, y1}, kText, {u1, v1}},
                        {{x0, y1}, kText, {u0, v1}});
        }
        // Glyphs without a bitmap draw nothing but still move the pen.
        pen.x += g.advance;
    }
    // The rectangles and strokes call no Begin of their own, so the font texture is dropped here
    // for whatever is appended next.
    out.Begin(nullptr);
}

void AddCountdownBar(DrawList& out, const AdvertisingShowView& view, Vector2 screen) {
    float height = std::max(6.0f, screen.y * 0.012f);
    Rect back{0.0f, screen.y - height, screen.x, height};
    AddRect(out, back, kBarBack);
    // The share of time left, 0.6 for 2 s elapsed of 5. A length of 0 gives an empty bar instead
    // of a division by zero, and the clamp covers an elapsed time beyond the length.
    float left = view.length > 0 ? std::clamp(1.0f - view.elapsed / view.length, 0.0f, 1.0f) : 0.0f;
    if (left > 0) AddRect(out, Rect{back.x, back.y, back.width * left, back.height}, kBarFill);
}

void AddCloseButton(DrawList& out, Vector2 screen) {
    Rect r = AdvertisingOverlay::CloseButtonRect(screen);
    AddRect(out, r, kButton);
    float inset = r.width * 0.3f, stroke = std::max(2.0f, r.width * 0.08f);
    AddLine(out, {r.xMin() + inset, r.yMin() + inset}, {r.xMax() - inset, r.yMax() - inset}, stroke, kText);
    AddLine(out, {r.xMax() - inset, r.yMin() + inset}, {r.xMin() + inset, r.yMax() - inset}, stroke, kText);
}

}  // namespace

void AdvertisingOverlay::Draw(const AdvertisingShowView& view, DrawList& out, Vector2 screenSize,
                              Font* font) {
    out.AddClear(Rect{0.0f, 0.0f, screenSize.x, screenSize.y}, kPanel);
    AddCountdownBar(out, view, screenSize);
    AddCloseButton(out, screenSize);
    if (!font) return;
    int pixelSize = std::max(16, static_cast<int>(screenSize.y / 24));
    AddText(out, *font, CountdownText(view), {screenSize.x * 0.08f, screenSize.y * 0.5f}, pixelSize);
}

Rect AdvertisingOverlay::CloseButtonRect(Vector2 screenSize) {
    // Sized from the shorter side, so turning the screen keeps the button's size: 1920 x 1080
    // gives a side of 97.2 and a margin of 38.88.
    float side = std::max(32.0f, std::min(screenSize.x, screenSize.y) * 0.09f);
    float margin = side * 0.4f;
    return {screenSize.x - side - margin, margin, side, side};
}

// With 2.3 s left this gives 3, and past the end the outer max holds it at 0.
int AdvertisingOverlay::SecondsLeft(const AdvertisingShowView& view) {
    // A hair of tolerance so 5 s minus float dust still reads 5.
    return std::max(0, static_cast<int>(std::ceil(view.length - view.elapsed - 1e-4f)));
}

std::string AdvertisingOverlay::CountdownText(const AdvertisingShowView& view) {
    // Tested before the time, so a finished view reads as over even with seconds remaining.
    if (view.finished) return "Ad over";
    std::string seconds = std::to_string(SecondsLeft(view)) + " s";
    return view.format == AdFormat::Rewarded ? "Reward in " + seconds : "Ad ends in " + seconds;
}

}  // namespace engine
