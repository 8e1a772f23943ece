#include "engine/render/Lighting.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace engine {
namespace {

// From above, a little to the left, behind the camera: the faces a camera looking
// down +z sees are the lit ones, and the top reads brighter than the sides.
constexpr Vector3 kDefaultDirection{0.35f, -0.55f, 0.75f};
constexpr Color kDefaultLight{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kDefaultAmbient{0.45f, 0.45f, 0.45f, 1.0f};

}  // namespace

Lighting Lighting::Current() {
    Lighting l;
    Vector3 dir = Shader::HasGlobal(Shader::LightDirectionId()) ? Vector3(Shader::GetGlobalVector(Shader::LightDirectionId()))
                                                                : kDefaultDirection;
    const int custom = Shader::PropertyToID("_CustomLightDir");
    if (Shader::HasGlobal(custom)) dir = -Vector3(Shader::GetGlobalVector(custom));
    l.direction = dir.normalized();
    // A zero vector lights nothing from anywhere; keep the default rather than NaN.
    if (l.direction == Vector3::zero()) l.direction = kDefaultDirection.normalized();
    l.light = Shader::HasGlobal(Shader::LightColorId()) ? Shader::GetGlobalColor(Shader::LightColorId()) : kDefaultLight;
    l.ambient = Shader::HasGlobal(Shader::AmbientLightId()) ? Shader::GetGlobalColor(Shader::AmbientLightId())
                                                            : kDefaultAmbient;
    return l;
}

Color Lighting::Shade(Color base, Vector3 normal) const {
    float k = std::max(0.0f, Vector3::Dot(normal.normalized(), -direction));
    return {base.r * (ambient.r + light.r * k), base.g * (ambient.g + light.g * k), base.b * (ambient.b + light.b * k),
            base.a};
}

Color Lighting::ShadeToon(Color base, Vector3 normal) const {
    const float k = Vector3::Dot(normal.normalized(), -direction) > 0.0f ? 1.0f : 0.0f;
    return {base.r * (ambient.r + light.r * k), base.g * (ambient.g + light.g * k), base.b * (ambient.b + light.b * k),
            base.a};
}

}  // namespace engine
