#pragma once
// SurfaceEffects: the shader values of the game's toon look that the built-in shading honours,
// read from a material and the renderer's property blocks:
// - "_PPDColor" multiplies and "_PPDAddColor" adds to the surface colour, each weighted by its alpha;
// - "_OverlayColor" is laid over the lit colour by its alpha (a blink flash);
// - the six-sided gradient: "_Color1_X", "_Color2_X", "_Rotation_X", "_GradientHeight_X" for the
//   sides X = F (facing the camera, -z), B (+z), R (+x), L (-x), T (+y), D (-y), and
//   "_MainTexturePower", how much of the material's own colour shows through;
// - "_Direction", the side of a trail that carries its colour (sign only; 0 both sides);
// - the global "_CustomLightDir", the direction towards the light, which replaces the light's own.
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Bounds;
class MaterialPropertyBlock;

struct GradientSide {
    Color color1 = Color::white();  // at the side's low end
    Color color2 = Color::white();  // at its high end
    float rotation = 0.0f;          // degrees the gradient's axis turns within the side
    float height = 1.0f;            // fraction of the side over which color1 turns into color2
};

struct SurfaceGradient {
    enum Side { Front, Back, Right, Left, Top, Down, Count };
    static constexpr std::array<char, Count> SUFFIXES{'F', 'B', 'R', 'L', 'T', 'D'};

    bool enabled = false;  // some side's colour was set
    float power = 0.0f;    // "_MainTexturePower"
    std::array<GradientSide, Count> sides;

    // The side a surface facing normal (local axes) belongs to: its dominant axis.
    static Side SideOf(Vector3 normal);
    // The colour of base at a local point with a local normal, over the mesh's local box.
    Color Shade(Color base, Vector3 localPoint, Vector3 localNormal, const Bounds& localBounds) const;
};

struct SurfaceEffects {
    Color multColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color addColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color overlayColor{0.0f, 0.0f, 0.0f, 0.0f};
    float direction = 0.0f;
    SurfaceGradient gradient;

    // Takes every value block sets, leaving the others as they are.
    void Read(const MaterialPropertyBlock& block);
    // The multiply and add tints applied to a colour; alpha is kept.
    Color Tint(Color base) const;
    // The overlay laid over a lit colour; alpha is kept.
    Color Overlay(Color lit) const;

    static int MultColorId();     // "_PPDColor"
    static int AddColorId();      // "_PPDAddColor"
    static int OverlayColorId();  // "_OverlayColor"
    static int DirectionId();     // "_Direction"
    static int LightDirId();      // "_CustomLightDir"
};

}  // namespace engine
