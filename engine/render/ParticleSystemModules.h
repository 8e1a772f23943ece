#pragma once
// The settings of a ParticleSystem, grouped as in data: main, emission, shape,
// and colour and size over each particle's lifetime.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimationEnumCodec.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
inline constexpr std::array<std::string_view, 2> kParticleSimulationSpaceNames{"Local", "World"};
template <>
struct FieldCodec<ParticleSimulationSpace>
    : NamedEnumCodec<ParticleSimulationSpace, kParticleSimulationSpaceNames> {};

enum class ParticleShapeType { Sphere, Cone, Box };
inline constexpr std::array<std::string_view, 3> kParticleShapeTypeNames{"Sphere", "Cone", "Box"};
template <>
struct FieldCodec<ParticleShapeType> : NamedEnumCodec<ParticleShapeType, kParticleShapeTypeNames> {};

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times the world's gravity
    int maxParticles = 1000;       // the pool; emission beyond it is dropped
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays when its object becomes active
    static void Reflect(TypeBuilder<ParticleMainModule>& t);
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    static void Reflect(TypeBuilder<ParticleEmissionModule>& t);
};

// Where particles start and which way they fly, in the emitter's local space:
// a sphere flings outwards, a cone opens around +z from a disc, a box emits along +z.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    Vector3 boxSize = Vector3::one();
    static void Reflect(TypeBuilder<ParticleShapeModule>& t);
};

// Multiplies the start colour from `start` at birth to `end` at death.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white().WithAlpha(0.0f);
    static void Reflect(TypeBuilder<ParticleColorOverLifetime>& t);
};

// Multiplies the start size by the curve over the normalised age, 0 at birth to 1 at death.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    static void Reflect(TypeBuilder<ParticleSizeOverLifetime>& t);
};

}  // namespace engine
