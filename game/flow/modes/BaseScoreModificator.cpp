/*
 * Times a bonus by comparing the game clock with the moment of its last activation, so it needs no
 * update per frame. Activate sets the value and the time stamp, CurrentValue clears the value once
 * the duration has run out, and Reset ends the bonus early.
 */
#include "game/flow/modes/BaseScoreModificator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

const char* ToString(ScoreModificatorType type) {
    switch (type) {
        case ScoreModificatorType::None:
            return "None";
        case ScoreModificatorType::MobMultiKill:
            return "MobMultiKill";
        case ScoreModificatorType::AnyStuck:
            return "AnyStuck";
        case ScoreModificatorType::Flip:
            return "Flip";
        case ScoreModificatorType::DistanceHit:
            return "DistanceHit";
        case ScoreModificatorType::ObstacleDestroy:
            return "ObstacleDestroy";
        case ScoreModificatorType::FastMobDamage:
            return "FastMobDamage";
    }
    return "None";
}

BaseScoreModificator::BaseScoreModificator(ScoreModificatorType type, float multiplier, float duration)
    : modificatorType(type), baseMultiplier(multiplier), durationTime(duration), prevTime(-duration) {}

float BaseScoreModificator::CurrentValue() {
    // The comparison is strict: with a duration of 5 and an activation at 10, the value still
    // holds at 15 and a read at 15.1 clears it.
    if (static_cast<float>(engine::Time::time) - prevTime > durationTime) m_currentValue = 0.0f;
    return m_currentValue;
}

void BaseScoreModificator::Activate() {
    engine::Log::Info(std::string("Activate Score Mult ") + ToString(modificatorType));
    m_currentValue = baseMultiplier;
    prevTime = static_cast<float>(engine::Time::time);
}

void BaseScoreModificator::Reset() {
    m_currentValue = 0.0f;
    prevTime = -durationTime;
}
