#pragma once
// ParticleSystem: emits, moves and ends particles from a fixed pool of
// main.maxParticles, deterministically (its own seeded random stream). Systems on
// active objects advance once per frame in the Player's animation phase, after
// animators and sequences; a frame allocates nothing.
//
// A system is playing from Play until it is stopped, or until a cycle that does
// not loop has ended and its last particle has died. Particles already emitted
// live on after Stop unless it clears them. A ParticleSystemRenderer on the same
// object draws them.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystemModules.h"
#include "engine/runtime/Component.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the system's simulation space (local: relative to the emitter)
    Vector3 velocity;  // units per second, same space
    Color startColor;
    Color color;  // now, after colour over lifetime
    float startSize = 1.0f;
    float size = 1.0f;  // now, after size over lifetime
    float startLifetime = 1.0f;
    float remainingLifetime = 0.0f;
    float age() const { return startLifetime - remainingLifetime; }
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Control. withChildren reaches the particle systems of every object below this one.
    // Play starts a stopped system from the beginning and resumes a paused one.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not; beyond maxParticles nothing is emitted.
    void Emit(int count);
    // Advances this system alone by dt seconds now.
    void Simulate(float dt);

    // Emitting or with live particles; children that are not active are not asked.
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_ || awaitingPlayOnAwake(); }
    bool isEmitting() const { return (playing_ && emitting_) || awaitingPlayOnAwake(); }
    bool isPaused() const { return paused_; }
    int particleCount() const { return count_; }
    // Seconds into the current cycle (0 during the start delay).
    float time() const;

    // The live particles, in no particular order.
    std::span<const Particle> particles() const { return {particles_.data(), static_cast<size_t>(count_)}; }
    Vector3 WorldPosition(const Particle& p) const;

    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }
    ParticleEmissionModule& emission() { return emission_; }
    const ParticleEmissionModule& emission() const { return emission_; }
    ParticleShapeModule& shape() { return shape_; }
    const ParticleShapeModule& shape() const { return shape_; }
    ParticleColorOverLifetime& colorOverLifetime() { return colorOverLifetime_; }
    ParticleSizeOverLifetime& sizeOverLifetime() { return sizeOverLifetime_; }
    uint32_t randomSeed() const { return randomSeed_; }
    void SetRandomSeed(uint32_t seed) { randomSeed_ = seed; }

    static void Reflect(TypeBuilder<ParticleSystem>& t);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

private:
    bool awaitingPlayOnAwake() const { return awakePending_ && main_.playOnAwake; }
    bool aliveSelf() const { return playing_ || count_ > 0 || awaitingPlayOnAwake(); }
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void Begin();
    void EnsurePool();
    void UpdateParticles(float dt);
    void AdvanceEmission(float dt);
    void EmitSome(int count);
    void EmitOne();
    void SampleShape(Vector3& position, Vector3& direction);
    void ApplyLifetime(Particle& p) const;
    // Data-wired calls take at most one argument.
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void ClearAll() { Clear(true); }
    void PauseAll() { Pause(true); }

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    ParticleShapeModule shape_;
    ParticleColorOverLifetime colorOverLifetime_;
    ParticleSizeOverLifetime sizeOverLifetime_;
    uint32_t randomSeed_ = 1;

    std::vector<Particle> particles_;  // the pool; [0, count_) live
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool awakePending_ = false;       // play on awake waits for the first frame, so code may still set it up
    bool cycleStartPending_ = false;  // bursts at time 0 have not fired yet
    double playhead_ = 0;             // seconds since the delay ended, not wrapped
    double delayLeft_ = 0;
    double emitAccumulator_ = 0;  // fractional particles owed by the rate
    uint32_t playCount_ = 0;
    RandomGenerator random_;
};

}  // namespace engine
