#pragma once
// Gives each copy's looping tweens a time offset, so neighbours do not move in step.
#include <cstdint>

#include "game/world/objects/SpawnerEffectorBase.h"

enum class TweenDelayEffectorMode : uint8_t {
    IndexBase = 0,         // delay times the copy's index
    Random = 1,            // uniform in [0, delay]
    MaybeYesMaybeNo = 2,   // delay or 0, even odds
};

class SpawnerTweensEffector : public SpawnerEffectorBase {
public:
    float delay = 0.0f;
    TweenDelayEffectorMode delayMode = TweenDelayEffectorMode::IndexBase;

    void ApplyEffector(engine::GameObject* go, int spawnIndex, float spawnDelta) override;
    float TimeOffset(int spawnIndex) const;

    static void Reflect(engine::TypeBuilder<SpawnerTweensEffector>& t);
};
