/*
 * Exposes m_score to reflection so that the points can be set per object.
 */
#include "game/flow/modes/ScoreData.h"

void ScoreData::Reflect(engine::TypeBuilder<ScoreData>& t) {
    t.Base<engine::Behaviour>().Field("m_score", &ScoreData::m_score);
}

REFLECT_TYPE(ScoreData);
