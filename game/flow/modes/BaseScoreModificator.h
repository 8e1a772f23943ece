#pragma once
// One timed score bonus: active for durationTime seconds of game time after its last
// activation; the expiry is noticed the next time its value is read.
#include "game/flow/modes/ScoreModificatorType.h"

class BaseScoreModificator {
public:
    BaseScoreModificator(ScoreModificatorType type, float multiplier, float duration);

    ScoreModificatorType Type() const { return modificatorType; }
    // 0 once more than durationTime has passed since the last activation.
    float CurrentValue();
    void SetCurrentValue(float value) { m_currentValue = value; }
    // Logs "Activate Score Mult <type>", takes baseMultiplier and restarts the duration.
    void Activate();
    void Reset();

    ScoreModificatorType modificatorType;
    float baseMultiplier;
    float durationTime;
    float prevTime;

private:
    float m_currentValue = 0.0f;
};
