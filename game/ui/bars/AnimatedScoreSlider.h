#pragma once
// The win screen's score label counting up from 0 on real time. The thresholds of
// SetValues play no part in the display.
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Text.h"

class AnimatedScoreSlider : public engine::Behaviour {
public:
    static constexpr float MAX_LAG_VALUE = 0.05f;  // the most real time one frame advances

    engine::Ref<engine::Text> valueLabel;
    float delay = 0.0f;      // real seconds before the count starts
    float fillSpeed = 1.0f;  // progress per second of real time; 0 or less shows the score at once
    int changeValueBase = 1;  // the smallest rise that rewrites the label

    // Restarts the count from "0" up to score.
    void SetValues(int score, int firstStar, int secondStar, int thirdStar);

    static void Reflect(engine::TypeBuilder<AnimatedScoreSlider>& t);

private:
    engine::Routine Count(int score);
    void Show(int value);

    engine::RoutineHandle routine;
};
