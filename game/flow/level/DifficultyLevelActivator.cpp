/*
 * Switches the object on or off by comparing the chunk's level, on the left, with the object's
 * own, on the right. LevelChunk::Init passes the level in.
 */
#include "game/flow/level/DifficultyLevelActivator.h"

#include "engine/runtime/GameObject.h"

void DifficultyLevelActivator::UpdateState(DifficultyLevel chunkLevel) {
    gameObject()->SetActive(IsConditionSatisfied(chunkLevel));
}

bool DifficultyLevelActivator::IsConditionSatisfied(DifficultyLevel chunkLevel) const {
    const int c = chunkLevel.Level();
    const int d = difficulty.Level();
    // With Less and an own difficulty of 3, a chunk at 2 gives 2 < 3 and shows the object; a chunk
    // at 3 hides it.
    switch (condition) {
        case ConditionType::Equal: return c == d;
        case ConditionType::NotEqual: return c != d;
        case ConditionType::Less: return c < d;
        case ConditionType::LessOrEqual: return c <= d;
        case ConditionType::Greater: return c > d;
        case ConditionType::GreaterOrEqual: return c >= d;
    }
    // Reached when the stored number matches none of the cases; the object is then hidden.
    return false;
}

void DifficultyLevelActivator::Reflect(engine::TypeBuilder<DifficultyLevelActivator>& t) {
    t.Base<engine::Behaviour>()
        .Field("condition", &DifficultyLevelActivator::condition)
        .Field("difficulty", &DifficultyLevelActivator::difficulty);
}

REFLECT_TYPE(DifficultyLevelActivator);
