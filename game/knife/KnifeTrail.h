#pragma once
// The knife's flight trail and particles: shown after a throw whose spin has the trail's
// direction, kept for a while, then shortened to nothing. The spin goes to the trail's shader
// as "_Direction" through a block of its own, so the shared material is not copied.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class Knife;
class CollisionMaterial;

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

class KnifeTrail : public engine::Behaviour {
public:
    enum class Direction : uint8_t { NONE = 0, CLOCKWISE = 1, COUNTERCLOCKWISE = 2, ANY = 3 };
    static constexpr const char* DIRECTION_SHADER_VALUE = "_Direction";
    static int DIRECTION_SHADER_ID();
    // 0 → NONE, negative → CLOCKWISE, positive → COUNTERCLOCKWISE.
    static Direction FloatToDirection(float spin);

    engine::Ref<Knife> knife;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::ParticleSystem> particles;
    float fadeDelay = 1.0f;
    float fadeTime = 1.0f;
    Direction direction = Direction::ANY;

    bool IsFading() const;
    // The throw handler.
    void Init(Knife* knife, engine::Vector2 force, float spin, CollisionMaterial* surface);

    void Awake() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<KnifeTrail>& t);

private:
    engine::Routine Fade();
    void SetParticles(bool play);

    float lifeTime = 0.0f;  // the trail's length in seconds as authored
    engine::MaterialPropertyBlock mpb;
    engine::RoutineHandle fade;
};
