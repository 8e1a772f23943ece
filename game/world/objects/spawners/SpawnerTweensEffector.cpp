/*
 * Works out one time offset per copy and hands it to whichever of the two tweens the copy carries.
 * TimeOffset is called once per copy, because a second call in a random mode could give the other
 * tween a different value.
 */
#include "game/world/objects/spawners/SpawnerTweensEffector.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "game/ui/tweens/LoopRotationTween.h"
#include "game/ui/tweens/SinMoveTween.h"

float SpawnerTweensEffector::TimeOffset(int spawnIndex) const {
    switch (delayMode) {
        case TweenDelayEffectorMode::IndexBase:
            // With delay 0.2, indices 0, 1 and 2 get about 0, 0.2 and 0.4.
            return delay * static_cast<float>(spawnIndex);
        case TweenDelayEffectorMode::Random:
            return engine::Random::Range(0.0f, delay);
        case TweenDelayEffectorMode::MaybeYesMaybeNo:
            return engine::Random::Range(0.0f, 1.0f) <= 0.5f ? delay : 0.0f;
    }
    // Reached when delayMode holds a number outside the enum; the copy then gets no shift.
    return 0.0f;
}

void SpawnerTweensEffector::ApplyEffector(engine::GameObject* go, int spawnIndex, float /*spawnDelta*/) {
    if (!go) return;
    const float timeOffset = TimeOffset(spawnIndex);
    if (auto* move = go->GetComponent<SinMoveTween>()) move->timeOffset = timeOffset;
    if (auto* rotation = go->GetComponent<LoopRotationTween>()) rotation->SetTimeOffset(timeOffset);
}

void SpawnerTweensEffector::Reflect(engine::TypeBuilder<SpawnerTweensEffector>& t) {
    t.Base<SpawnerEffectorBase>()
        .Field("delay", &SpawnerTweensEffector::delay)
        .Field("delayMode", &SpawnerTweensEffector::delayMode);
}

REFLECT_TYPE(SpawnerTweensEffector);
