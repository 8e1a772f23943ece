/*
 * Shows a trail for throws with a matching spin, then shortens it until it vanishes. Awake saves
 * the renderer's original time in lifeTime, because Fade eats that time away and Init has to
 * restore it for the next throw. Init also replaces any running fade, and disabling the component
 * hides the trail directly.
 */
#include "game/knife/KnifeTrail.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"

int KnifeTrail::DIRECTION_SHADER_ID() {
    // The static keeps the id, so the name is looked up only on the first call.
    static const int id = engine::Shader::PropertyToID(DIRECTION_SHADER_VALUE);
    return id;
}

KnifeTrail::Direction KnifeTrail::FloatToDirection(float spin) {
    // Only an exact zero counts as no spin, so such a throw shows trails set to NONE or ANY.
    if (spin == 0.0f) return Direction::NONE;
    return spin < 0.0f ? Direction::CLOCKWISE : Direction::COUNTERCLOCKWISE;
}

void KnifeTrail::Awake() {
    if (Knife* k = knife.get()) k->Throwed.Subscribe(this, &KnifeTrail::Init);
    if (engine::TrailRenderer* t = trail.get()) {
        lifeTime = t->time();
        t->SetEnabled(false);
    }
}

void KnifeTrail::Init(Knife*, engine::Vector2, float spin, CollisionMaterial*) {
    if (direction != Direction::ANY && FloatToDirection(spin) != direction) return;
    engine::TrailRenderer* t = trail.get();
    if (!t) return;
    t->SetEnabled(true);
    // Drops the points of the last throw, which would otherwise be joined to the new path.
    t->Clear();
    // The current block is read first so that its other properties survive when it is written
    // back.
    t->GetPropertyBlock(mpb);
    mpb.SetFloat(DIRECTION_SHADER_ID(), spin);
    t->SetPropertyBlock(mpb);
    t->SetTime(lifeTime);
    if (!isActiveAndEnabled()) return;
    // A fade left from the last throw would keep shortening the new trail.
    StopRoutine(fade);
    fade = StartRoutine(Fade());
}

bool KnifeTrail::IsFading() const {
    return engine::RoutineScheduler::Main().IsRunning(fade);
}

engine::Routine KnifeTrail::Fade() {
    SetParticles(true);
    co_await engine::WaitForSeconds(fadeDelay);
    engine::TrailRenderer* t = trail.get();
    if (!t) co_return;
    // No fade time hides the trail at once rather than dividing by zero.
    const float fadeSpeed = fadeTime > 0.0f ? t->time() / fadeTime : 0.0f;
    // The speed is fixed at the start, so any length fades in fadeTime: a time of 0.6 with
    // fadeTime 0.3 shrinks by 2 per second and is gone after 0.3 s.
    while (fadeSpeed > 0.0f && t->time() > 0.0f) {
        t->SetTime(t->time() - engine::Time::deltaTime * fadeSpeed);
        // Leaves before the wait, so the trail is hidden in the same frame in which it runs out.
        if (t->time() <= 0.0f) break;
        co_await engine::NextFrame();
    }
    t->SetEnabled(false);
    SetParticles(false);
}

void KnifeTrail::SetParticles(bool play) {
    engine::ParticleSystem* p = particles.get();
    if (!p) return;
    if (play) p->Play(true);
    else p->Stop(true);
}

void KnifeTrail::OnDisable() {
    if (engine::TrailRenderer* t = trail.get()) t->SetEnabled(false);
    if (engine::ParticleSystem* p = particles.get()) p->Clear(true);
}

void KnifeTrail::Reflect(engine::TypeBuilder<KnifeTrail>& t) {
    t.Base<engine::Behaviour>()
        .Field("knife", &KnifeTrail::knife)
        .Field("trail", &KnifeTrail::trail)
        .Field("particles", &KnifeTrail::particles)
        .Field("fadeDelay", &KnifeTrail::fadeDelay)
        .Field("fadeTime", &KnifeTrail::fadeTime)
        .Field("direction", &KnifeTrail::direction);
}

REFLECT_TYPE(KnifeTrail);
