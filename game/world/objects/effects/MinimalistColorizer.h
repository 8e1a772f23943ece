#pragma once
// A six-sided gradient for one mesh renderer: each side blends two colours along a turned axis
// over a falloff, and `power` says how much of the material's own colour shows. Written once when
// created (the values are set in the scene), through the renderer's property block.
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Component.h"

namespace engine {
class Renderer;
}

class MinimalistColorizer : public engine::Behaviour {
public:
    float power = 0.0f;
    engine::Color front1 = engine::Color::white(), front2 = engine::Color::white();
    float frontRotation = 0.0f, frontFalloff = 0.0f;
    engine::Color back1 = engine::Color::white(), back2 = engine::Color::white();
    float backRotation = 0.0f, backFalloff = 0.0f;
    engine::Color right1 = engine::Color::white(), right2 = engine::Color::white();
    float rightRotation = 0.0f, rightFalloff = 0.0f;
    engine::Color left1 = engine::Color::white(), left2 = engine::Color::white();
    float leftRotation = 0.0f, leftFalloff = 0.0f;
    engine::Color top1 = engine::Color::white(), top2 = engine::Color::white();
    float topRotation = 0.0f, topFalloff = 0.0f;
    engine::Color down1 = engine::Color::white(), down2 = engine::Color::white();
    float downRotation = 0.0f, downFalloff = 0.0f;

    // Writes every value to the renderer's block (also what an edit does).
    void Apply();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<MinimalistColorizer>& t);

private:
    engine::Ref<engine::Renderer> mRenderer;
    engine::MaterialPropertyBlock mpb;
};
