/*
 * Describes the particle settings structs to the type builder, pairing a quoted field name with a
 * pointer to the member that holds its value. The functions only describe fields: they read and
 * change no module values, and share no state. The REFLECT_TYPE lines at the end name the same six
 * types, so a new settings struct needs both a Reflect function and a line there.
 */
#include "engine/render/ParticleSystemModules.h"

namespace engine {

// Each name is a separate string, so renaming a member does not rename its field. The enum
// simulationSpace goes through the FieldCodec specialised in the header, whose name table must
// stay in enumerator order.
void ParticleMainModule::Reflect(TypeBuilder<ParticleMainModule>& t) {
    t.Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startDelay", &ParticleMainModule::startDelay)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// bursts is a vector of ParticleBurst, whose own fields are described by the Reflect function
// above.
void ParticleEmissionModule::Reflect(TypeBuilder<ParticleEmissionModule>& t) {
    t.Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
}

// shapeType also has a FieldCodec in the header, so a new shape needs a name in that table too.
void ParticleShapeModule::Reflect(TypeBuilder<ParticleShapeModule>& t) {
    t.Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("boxSize", &ParticleShapeModule::boxSize);
}

void ParticleColorOverLifetime::Reflect(TypeBuilder<ParticleColorOverLifetime>& t) {
    t.Field("enabled", &ParticleColorOverLifetime::enabled)
        .Field("start", &ParticleColorOverLifetime::start)
        .Field("end", &ParticleColorOverLifetime::end);
}

void ParticleSizeOverLifetime::Reflect(TypeBuilder<ParticleSizeOverLifetime>& t) {
    t.Field("enabled", &ParticleSizeOverLifetime::enabled).Field("size", &ParticleSizeOverLifetime::size);
}

REFLECT_TYPE(ParticleMainModule);
REFLECT_TYPE(ParticleBurst);
REFLECT_TYPE(ParticleEmissionModule);
REFLECT_TYPE(ParticleShapeModule);
REFLECT_TYPE(ParticleColorOverLifetime);
REFLECT_TYPE(ParticleSizeOverLifetime);

}  // namespace engine
