/*
 * Stores the new score before raising the shared event, so listeners get it together with the
 * other side's current score; writing an unchanged score raises the event too.
 */
#include "game/flow/modes/CompetitionScoreModeComponent.h"

void CompetitionScoreModeComponent::SetScoreOne(int score) {
    m_scoreOne = score;
    OnScoreChanged.Raise(m_scoreOne, m_scoreTwo);
}

void CompetitionScoreModeComponent::SetScoreTwo(int score) {
    m_scoreTwo = score;
    OnScoreChanged.Raise(m_scoreOne, m_scoreTwo);
}

void CompetitionScoreModeComponent::Reflect(engine::TypeBuilder<CompetitionScoreModeComponent>& t) {
    t.Base<BaseModeComponent>()
        .Field("m_scoreOne", &CompetitionScoreModeComponent::m_scoreOne)
        .Field("m_scoreTwo", &CompetitionScoreModeComponent::m_scoreTwo);
}

REFLECT_TYPE(CompetitionScoreModeComponent);
