/*
 * Launches a damage number and animates it until its lifetime is over. Init stores the start point
 * and scale and starts Life, which sets alpha, size and position each frame and at the end pushes
 * the element to its pool. The flight is computed in world space, and PlaceAt converts each point
 * when a uiController is present.
 */
#include "game/ui/hud/UIDamageNumberEffect.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

void UIDamageNumberEffect::Init(int n, engine::Vector3 P, float s, engine::Color colour) {
    scale = s;
    initPosition = P;
    if (engine::Text* label = text.get()) {
        label->SetText(std::to_string(n));
        label->SetColor(colour);
    }
    PlaceAt(P);
    if (lifeRoutine) StopRoutine(lifeRoutine);
    flying = true;
    lifeRoutine = StartRoutine(Life());
}

void UIDamageNumberEffect::PlaceAt(engine::Vector3 world) {
    const IWorldToUIPoint* ui = uiController.get();
    const engine::Vector3 p = ui ? ui->TransformPointFromWorldSpaceToUI(world) : world;
    const engine::Vector3 current = transform()->position();
    // The converted point supplies x and y, while z keeps the element's own depth.
    transform()->SetPosition({p.x, p.y, current.z});
}

engine::Routine UIDamageNumberEffect::Life() {
    float p = 0.0f;
    float t = 0.0f;
    // Picked once per flight, so the sideways speed stays constant: a velocity.x of 1 gives a
    // value between -1 and 1.
    const engine::Vector2 v{engine::Random::Range(-velocity.x, velocity.x), velocity.y};
    while (p <= 1.0f) {
        if (engine::Text* label = text.get()) {
            engine::Color c = label->color();
            c.a = alphaOverLifeTime.Evaluate(p);
            label->SetColor(c);
            const float s = scale * scaleOverLifeTime.Evaluate(p);
            label->transform()->SetLocalScale({s, s, s});
        }
        PlaceAt({initPosition.x + v.x * t, initPosition.y + v.y * t - g * t * t, initPosition.z});
        const float step = engine::Time::deltaTime;
        // A lifetime of 0 or less adds 2, which ends the loop after one drawn frame instead of
        // dividing by zero.
        p += lifeTime > 0.0f ? step / lifeTime : 2.0f;
        t += step;
        co_await engine::NextFrame();
    }
    flying = false;
    lifeRoutine = {};
    PushToPool();
}

void UIDamageNumberEffect::Reflect(engine::TypeBuilder<UIDamageNumberEffect>& t) {
    t.Base<PoolableBehaviour>()
        .Field("velocity", &UIDamageNumberEffect::velocity)
        .Field("g", &UIDamageNumberEffect::g)
        .Field("lifeTime", &UIDamageNumberEffect::lifeTime)
        .Field("scaleOverLifeTime", &UIDamageNumberEffect::scaleOverLifeTime)
        .Field("alphaOverLifeTime", &UIDamageNumberEffect::alphaOverLifeTime)
        .Field("text", &UIDamageNumberEffect::text)
        .Inject("uiController", &UIDamageNumberEffect::uiController);
}

REFLECT_TYPE(UIDamageNumberEffect);
