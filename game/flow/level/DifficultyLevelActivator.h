#pragma once
// Inside a chunk template: shows its object only in chunks whose difficulty meets the
// condition, e.g. Less than 3 keeps a helper platform in the easy chunks.
#include "engine/runtime/Component.h"
#include "game/flow/level/ConditionType.h"
#include "game/flow/level/DifficultyLevel.h"

class DifficultyLevelActivator : public engine::Behaviour {
public:
    ConditionType condition = ConditionType::Equal;
    DifficultyLevel difficulty;

    // The object is active exactly when the condition holds for the chunk's level.
    void UpdateState(DifficultyLevel chunkLevel);
    // Both levels clamped to 0..6 first; an unknown condition is never satisfied.
    bool IsConditionSatisfied(DifficultyLevel chunkLevel) const;

    static void Reflect(engine::TypeBuilder<DifficultyLevelActivator>& t);
};
