/*
 * Plays the level's opening and turns its two signals into a spawn callback and a resolved
 * promise. Play stores both and then starts the sequence. Each signal takes its stored item out
 * before using it, so a repeated signal does nothing.
 */
#include "game/flow/level/LevelStartAnimation.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

REFLECT_TYPE(LevelStartAnimation);

void LevelStartAnimation::Reflect(engine::TypeBuilder<LevelStartAnimation>& t) {
    t.Base<engine::Behaviour>()
        .Field("playable", &LevelStartAnimation::playable)
        .Method("HelicopterDownAnimationEvent", &LevelStartAnimation::HelicopterDownAnimationEvent)
        .Method("EndAnimationEvent", &LevelStartAnimation::EndAnimationEvent);
}

engine::Promise<void> LevelStartAnimation::Play(TransformPointDataPtr spawnPoint, KnifeData* /*knifeData*/,
                                                std::function<void()> spawnAction) {
    if (spawnPoint) transform()->SetPosition(spawnPoint->WorldPos());
    engine::Promise<void> end;
    // The promise and the action are stored before anything can signal, since the handlers find
    // them only through these fields.
    animationEnd = end;
    action = std::move(spawnAction);
    if (!playable) {
        // Without its sequence no signal would ever come and the level would never start.
        engine::Log::Error("LevelStartAnimation on '" + gameObject()->name() + "': no playable set");
        // Spawn comes first, because the end signal drops an action that has not run yet.
        HelicopterDownAnimationEvent();
        EndAnimationEvent();
        return end;
    }
    playable->Play();
    return end;
}

void LevelStartAnimation::HelicopterDownAnimationEvent() {
    // Taken out first: the action starts the level and may play this animation again.
    std::function<void()> spawn = std::exchange(action, nullptr);
    if (spawn) spawn();
}

void LevelStartAnimation::EndAnimationEvent() {
    // Both fields are cleared before resolving, so a Play made in response to the promise can
    // store new values without losing them here.
    std::optional<engine::Promise<void>> end = std::exchange(animationEnd, std::nullopt);
    action = nullptr;
    if (end) end->Resolve();
}
