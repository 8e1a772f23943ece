/*
 * Works out on the CPU what the toon look does to a colour. Read copies the values a property
 * block sets into the struct, so when several blocks are read in turn, a later one overrides an
 * earlier one value by value. Tint and Overlay then apply the flat colours, and Shade multiplies
 * in the gradient of the side that a surface normal points to. Property ids are looked up by name
 * on first use and kept in function statics.
 */
#include "engine/render/SurfaceEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

struct GradientIds {
    int power;
    std::array<std::array<int, 4>, SurfaceGradient::Count> side;  // color1, color2, rotation, height
};

// Builds the gradient's property ids once. The side number picks the suffix, so side 2 (Right)
// yields "_Color1_R", and the order of the four ids must match the indices Read uses.
const GradientIds& Ids() {
    static const GradientIds ids = [] {
        GradientIds g{};
        g.power = Shader::PropertyToID("_MainTexturePower");
        for (int s = 0; s < SurfaceGradient::Count; ++s) {
            const std::string suffix = std::string("_") + SurfaceGradient::SUFFIXES[static_cast<size_t>(s)];
            g.side[static_cast<size_t>(s)] = {Shader::PropertyToID("_Color1" + suffix), Shader::PropertyToID("_Color2" + suffix),
                                              Shader::PropertyToID("_Rotation" + suffix),
                                              Shader::PropertyToID("_GradientHeight" + suffix)};
        }
        return g;
    }();
    return ids;
}

// The side's two in-plane axes as indices of a vector: across (u) and up (v).
void PlaneAxes(SurfaceGradient::Side side, int& u, int& v) {
    // A side's normal axis is left out: Right and Left face along x, so z runs across them and y
    // up.
    switch (side) {
        case SurfaceGradient::Right:
        case SurfaceGradient::Left: u = 2, v = 1; return;
        case SurfaceGradient::Top:
        case SurfaceGradient::Down: u = 0, v = 2; return;
        default: u = 0, v = 1; return;
    }
}

}  // namespace

SurfaceGradient::Side SurfaceGradient::SideOf(Vector3 n) {
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Ties go to z first, then to x: (1, 1, 0) is Right, and a zero normal ends up as Front.
    if (az >= ax && az >= ay) return n.z <= 0.0f ? Front : Back;
    if (ax >= ay) return n.x >= 0.0f ? Right : Left;
    return n.y >= 0.0f ? Top : Down;
}

Color SurfaceGradient::Shade(Color base, Vector3 p, Vector3 n, const Bounds& box) const {
    const Side s = SideOf(n);
    const GradientSide& g = sides[static_cast<size_t>(s)];
    int u = 0, v = 1;
    PlaneAxes(s, u, v);
    const float r = g.rotation * kDegToRad;
    // At 0 degrees the axis is (0, 1), so the gradient climbs along v; at 90 degrees it runs along
    // u.
    const float cu = std::sin(r), cv = std::cos(r);
    const Vector3 d = p - box.center;
    const float along = d[u] * cu + d[v] * cv;
    // Half the length of the box's side measured along the turned axis, so its farthest corners
    // land exactly on -1 and 1. With extents 2 and 1 at 45 degrees this is about 2.12.
    const float reach = std::fabs(cu) * box.extents[u] + std::fabs(cv) * box.extents[v];
    // 0 at the low edge of the side, 1 at the high edge; a flat side sits in the middle.
    const float h = reach > 0.0f ? std::clamp(along / reach * 0.5f + 0.5f, 0.0f, 1.0f) : 0.5f;
    // A zero height is a hard edge in the middle, not a division by zero.
    const float t = g.height > 0.0f ? std::clamp(h / g.height, 0.0f, 1.0f) : (h >= 0.5f ? 1.0f : 0.0f);
    // With height 0.5, a point at h 0.25 gets an even mix, and everything from h 0.5 up is plain
    // color2.
    const Color shade = Color::LerpUnclamped(g.color1, g.color2, t);
    // Power 0 leaves the gradient alone, since base is replaced by white; power 1 multiplies it by
    // the full base colour.
    Color out = shade * Color::LerpUnclamped(Color::white(), base, std::clamp(power, 0.0f, 1.0f));
    out.a = base.a;
    return out;
}

void SurfaceEffects::Read(const MaterialPropertyBlock& block) {
    if (block.isEmpty()) return;
    Vector4 v;
    if (block.TryGetValue(MultColorId(), v)) multColor = Color(v);
    if (block.TryGetValue(AddColorId(), v)) addColor = Color(v);
    if (block.TryGetValue(OverlayColorId(), v)) overlayColor = Color(v);
    if (block.TryGetValue(DirectionId(), v)) direction = v.x;
    const GradientIds& ids = Ids();
    if (block.TryGetValue(ids.power, v)) gradient.power = v.x;
    for (size_t s = 0; s < gradient.sides.size(); ++s) {
        GradientSide& side = gradient.sides[s];
        const auto& id = ids.side[s];
        // The comma keeps both assignments under the one if. Only a colour switches the gradient
        // on; a rotation or height alone does not.
        if (block.TryGetValue(id[0], v)) side.color1 = Color(v), gradient.enabled = true;
        if (block.TryGetValue(id[1], v)) side.color2 = Color(v), gradient.enabled = true;
        if (block.TryGetValue(id[2], v)) side.rotation = v.x;
        if (block.TryGetValue(id[3], v)) side.height = v.x;
    }
}

Color SurfaceEffects::Tint(Color base) const {
    // Alpha 0 gives white, so the default multColor changes nothing; black at alpha 0.5 halves the
    // colour.
    const Color mult = Color::LerpUnclamped(Color::white(), multColor, multColor.a);
    Color tinted = base * mult;
    // The sums are not clamped, so a channel may leave the range 0 to 1 here.
    tinted.r += addColor.r * addColor.a;
    tinted.g += addColor.g * addColor.a;
    tinted.b += addColor.b * addColor.a;
    tinted.a = base.a;
    return tinted;
}

Color SurfaceEffects::Overlay(Color lit) const {
    Color out = Color::LerpUnclamped(lit, overlayColor, std::clamp(overlayColor.a, 0.0f, 1.0f));
    out.a = lit.a;
    return out;
}

int SurfaceEffects::MultColorId() {
    static const int id = Shader::PropertyToID("_PPDColor");
    return id;
}
int SurfaceEffects::AddColorId() {
    static const int id = Shader::PropertyToID("_PPDAddColor");
    return id;
}
int SurfaceEffects::OverlayColorId() {
    static const int id = Shader::PropertyToID("_OverlayColor");
    return id;
}
int SurfaceEffects::DirectionId() {
    static const int id = Shader::PropertyToID("_Direction");
    return id;
}
int SurfaceEffects::LightDirId() {
    static const int id = Shader::PropertyToID("_CustomLightDir");
    return id;
}

}  // namespace engine
