#pragma once
// The level's opening: a sequenced animation (a helicopter brings the knife in) whose
// signals call HelicopterDownAnimationEvent when the knife is to be placed and
// EndAnimationEvent at its end. The level root plays it when the level starts.
#include <functional>
#include <optional>

#include "engine/render/AnimationSequence.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"
#include "game/world/geometry/TransformPointData.h"

class KnifeData;

class LevelStartAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::AnimationSequence> playable;

    // Moves here to the spawn point and starts the sequence; spawnAction runs at the
    // placing signal, the promise resolves at the end signal. knifeData is not used.
    engine::Promise<void> Play(TransformPointDataPtr spawnPoint, KnifeData* knifeData,
                               std::function<void()> spawnAction);
    // Signal: runs the spawn action once.
    void HelicopterDownAnimationEvent();
    // Signal: resolves the start promise; nothing without a Play before it.
    void EndAnimationEvent();

    static void Reflect(engine::TypeBuilder<LevelStartAnimation>& t);

private:
    std::function<void()> action;
    std::optional<engine::Promise<void>> animationEnd;
};
