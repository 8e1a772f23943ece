/*
 * Emits, moves and ages particles in a pool of fixed size whose first count_ entries are alive.
 * Active systems sit in a shared list that the player steps once a frame through Simulate, which
 * ages the living before emitting new ones. Play, Stop, Pause and Clear only change state, on this
 * system and optionally those below it, and the next step acts on that state.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/AnimationTimeline.h"
#include "engine/render/AnimationUpdateList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Upper limit on the pool, whatever maxParticles asks for.
constexpr int kMaxPool = 100000;
// Keeps the cycle length above zero, since time() takes a remainder by it.
constexpr double kMinDuration = 1e-3;

AnimationUpdateList<ParticleSystem>& Running() {
    static AnimationUpdateList<ParticleSystem> list;
    return list;
}

void StepParticleSystems() {
    Running().ForEach([](ParticleSystem* ps) {
        ps->Simulate(ps->main().useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    });
}

void EnsureSystem() {
    // The static initialiser runs once per process; registering again would step each system twice
    // a frame.
    static const bool added = [] {
        Player::Get().AddSystem(FrameOrder::ParticleSystems, &StepParticleSystems);
        World::AddResetHook([] { Running().Clear(); });
        return true;
    }();
    (void)added;
}

// This system, then those of every object below its own, depth first.
template <class PS, class F>
void ForEachBelow(const Transform* t, F& f) {
    // PS may be const, which lets IsAlive share this walk with the calls that change state.
    // Inactive children are visited too.
    for (auto* child : t->children()) {
        for (const auto& c : child->gameObject()->components())
            if (auto* ps = dynamic_cast<PS*>(c.get())) f(*ps);
        ForEachBelow<PS>(child, f);
    }
}

template <class PS, class F>
void ForEachSystem(PS& self, bool withChildren, F f) {
    f(self);
    if (withChildren && self.transform()) ForEachBelow<PS>(self.transform(), f);
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(1) {}

ParticleSystem::~ParticleSystem() {
    // Without this the shared list would keep a pointer to a destroyed system.
    Running().Remove(this);
}

// ---- activation ----

void ParticleSystem::OnActivated() {
    EnsureSystem();
    Running().Add(this);
    if (main_.playOnAwake) {
        // Reactivated effects start over.
        StopSelf(ParticleStopBehavior::StopEmittingAndClear);
        // Set after StopSelf, which clears it. The play begins in the next Simulate, so settings
        // changed before then still count, and a Stop in between cancels it.
        awakePending_ = true;
    }
}

void ParticleSystem::OnDeactivated() {
    Running().Remove(this);
    awakePending_ = false;
}

void ParticleSystem::OnRemoved() {
    Running().Remove(this);
}

// ---- control ----

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(*this, withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) { ps.count_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (aliveSelf()) return true;
    bool alive = false;
    ForEachSystem(*this, withChildren, [&](const ParticleSystem& ps) {
        // Inactive systems aren't stepped, so their leftover particles wouldn't run out and would
        // keep the answer true.
        alive = alive || (ps.gameObject()->activeInHierarchy() && ps.aliveSelf());
    });
    return alive;
}

void ParticleSystem::PlaySelf() {
    awakePending_ = false;
    // Resuming keeps the playhead and the particles; only a stopped system begins anew, and
    // playing one that already runs changes nothing.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!playing_) Begin();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    awakePending_ = false;
    // Otherwise the living particles stay and Simulate lets them finish.
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) count_ = 0;
}

// Resets the playhead, delay and emission remainder but not count_, so particles left from an
// earlier play live on.
void ParticleSystem::Begin() {
    EnsurePool();
    // Each play draws a new but repeatable stream.
    random_.InitState(randomSeed_ + 0x9E3779B9u * playCount_++);
    playing_ = true;
    emitting_ = true;
    playhead_ = 0;
    delayLeft_ = std::max(0.0f, main_.startDelay);
    emitAccumulator_ = 0;
    cycleStartPending_ = true;
}

void ParticleSystem::EnsurePool() {
    const size_t size = static_cast<size_t>(std::clamp(main_.maxParticles, 0, kMaxPool));
    if (particles_.size() == size) return;
    particles_.resize(size);
    // A smaller pool cuts off the particles beyond its end, so count_ has to follow.
    count_ = std::min(count_, static_cast<int>(size));
}

float ParticleSystem::time() const {
    if (delayLeft_ > 0) return 0.0f;
    const double duration = std::max(static_cast<double>(main_.duration), kMinDuration);
    // With duration 5 and playhead 12.5, a looping system reports 2.5 and a single run 5.
    return static_cast<float>(main_.loop ? std::fmod(playhead_, duration) : std::min(playhead_, duration));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main_.simulationSpace == ParticleSimulationSpace::World || !transform()) return p.position;
    return transform()->TransformPoint(p.position);
}

// ---- simulation ----

void ParticleSystem::Simulate(float dt) {
    if (paused_) return;
    if (awakePending_) {
        awakePending_ = false;
        if (main_.playOnAwake) Begin();
    }
    dt *= main_.simulationSpeed;
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    // Runs before emission, so new particles don't lose a step of life at birth.
    UpdateParticles(dt);
    if (emitting_) AdvanceEmission(dt);
    // A single run ends only when its last particle has died, not when emission stops.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::UpdateParticles(float dt) {
    Vector3 gravity{0.0f, -kGravity * main_.gravityModifier, 0.0f};
    // Local particles store local velocities, so gravity is turned into that space each step and
    // keeps pointing down in the world as the object rotates.
    if (main_.simulationSpace == ParticleSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            // The last live particle takes the dead one's slot.
            p = particles_[static_cast<size_t>(--count_)];
            // i stays put, because the particle just moved into this slot hasn't been stepped yet.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ApplyLifetime(p);
        ++i;
    }
}

void ParticleSystem::AdvanceEmission(float dt) {
    double step = dt;
    if (delayLeft_ > 0) {
        delayLeft_ -= step;
        if (delayLeft_ > 0) return;
        // The part of the step beyond the delay goes to emission: 0.03 left and a step of 0.05
        // give 0.02.
        step = -delayLeft_;
        delayLeft_ = 0;
    }
    const double duration = std::max(static_cast<double>(main_.duration), kMinDuration);
    const bool looping = main_.loop;
    const double from = playhead_;
    playhead_ += step;
    if (emission_.enabled) {
        // Without looping the rate only runs within the cycle.
        double window = looping ? step : std::min(playhead_, duration) - std::min(from, duration);
        // Fractions carry over: rate 10 over 0.25 seconds adds 2.5, so two are emitted and 0.5
        // waits. In a single run of 5 seconds, a step from 4.9 to 5.2 counts only 0.1.
        emitAccumulator_ += std::max(0.0f, emission_.rateOverTime) * window;
        // A hair of slack so ten steps of a tenth give one particle, not zero.
        int due = static_cast<int>(std::floor(emitAccumulator_ + 1e-6));
        // The slack can round up past the true sum, so the remainder is kept from going negative.
        emitAccumulator_ = std::max(0.0, emitAccumulator_ - due);
        EmitSome(due);
        const auto& bursts = emission_.bursts;
        ForEachPassedTime(
            bursts.size(), [&](size_t i) { return bursts[i].time; }, duration, looping,
            PlaybackStep{from, playhead_, cycleStartPending_}, [&](size_t i) { EmitSome(bursts[i].count); });
    }
    cycleStartPending_ = false;
    if (!looping && playhead_ >= duration) {
        playhead_ = duration;
        emitting_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    // Emit may come before any play, when the pool has no size yet.
    EnsurePool();
    EmitSome(count);
}

void ParticleSystem::EmitSome(int count) {
    // Particles that don't fit in the pool are dropped, not postponed.
    for (int i = 0; i < count && count_ < static_cast<int>(particles_.size()); ++i) EmitOne();
}

// Needs a free slot, which EmitSome checks.
void ParticleSystem::EmitOne() {
    Vector3 position, direction;
    SampleShape(position, direction);
    Particle& p = particles_[static_cast<size_t>(count_++)];
    // World-space particles are converted once at birth and then no longer follow the object.
    if (main_.simulationSpace == ParticleSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(direction) * main_.startSpeed;
    } else {
        p.position = position;
        p.velocity = direction * main_.startSpeed;
    }
    p.startColor = main_.startColor;
    p.startSize = main_.startSize;
    // ApplyLifetime divides by this, so it must not be zero.
    p.startLifetime = std::max(main_.startLifetime, 1e-4f);
    p.remainingLifetime = p.startLifetime;
    // Sets colour and size now, since the update pass for this step has already run.
    ApplyLifetime(p);
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3::forward();
    if (!shape_.enabled) return;
    switch (shape_.shapeType) {
        case ParticleShapeType::Sphere: {
            position = random_.insideUnitSphere() * shape_.radius;
            // A point almost at the centre has no usable outward direction, so a random one is
            // taken.
            direction = position.sqrMagnitude() > 1e-12f ? position.normalized() : random_.onUnitSphere();
            break;
        }
        case ParticleShapeType::Cone: {
            // Further out on the base disc, the more the direction tilts, up to the cone's angle.
            Vector2 disc = random_.insideUnitCircle();
            position = Vector3(disc.x, disc.y, 0.0f) * shape_.radius;
            // With an angle of 30, a point halfway out tilts by 15 degrees and the centre goes
            // straight along z.
            float tilt = shape_.angle * Mathf::Deg2Rad * disc.magnitude();
            Vector2 out = disc.sqrMagnitude() > 1e-12f ? disc.normalized() : Vector2{0.0f, 0.0f};
            direction = Vector3(out.x * std::sin(tilt), out.y * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleShapeType::Box: {
            position = Vector3(random_.Range(-0.5f, 0.5f) * shape_.boxSize.x,
                               random_.Range(-0.5f, 0.5f) * shape_.boxSize.y,
                               random_.Range(-0.5f, 0.5f) * shape_.boxSize.z);
            break;
        }
    }
}

void ParticleSystem::ApplyLifetime(Particle& p) const {
    // Runs from 0 at birth to 1 at death: 1 second left of 4 gives 0.75. Colour and size are
    // derived from the start values each time, so nothing accumulates.
    const float t = Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
    p.color = colorOverLifetime_.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime_.start, colorOverLifetime_.end, t)
                  : p.startColor;
    p.size = sizeOverLifetime_.enabled ? p.startSize * sizeOverLifetime_.size.Evaluate(t) : p.startSize;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Base<Component>()
        .Field("main", &ParticleSystem::main_)
        .Field("emission", &ParticleSystem::emission_)
        .Field("shape", &ParticleSystem::shape_)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
        .Field("randomSeed", &ParticleSystem::randomSeed_)
        .Method("Play", &ParticleSystem::PlayAll)
        .Method("Stop", &ParticleSystem::StopAll)
        .Method("Clear", &ParticleSystem::ClearAll)
        .Method("Pause", &ParticleSystem::PauseAll)
        .Method("Emit", &ParticleSystem::Emit);
}

REFLECT_TYPE(ParticleSystem);

}  // namespace engine
