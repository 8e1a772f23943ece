#pragma once
// Two scores side by side; every write announces both.
#include "engine/core/Event.h"
#include "game/flow/modes/BaseModeComponent.h"

class CompetitionScoreModeComponent : public BaseModeComponent {
public:
    engine::Event<int, int> OnScoreChanged;  // score one, score two

    int ScoreOne() const { return m_scoreOne; }
    void SetScoreOne(int score);
    int ScoreTwo() const { return m_scoreTwo; }
    void SetScoreTwo(int score);

    static void Reflect(engine::TypeBuilder<CompetitionScoreModeComponent>& t);

private:
    int m_scoreOne = 0;
    int m_scoreTwo = 0;
};
