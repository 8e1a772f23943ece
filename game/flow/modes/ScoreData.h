#pragma once
// The base points a destructible object is worth in a score level.
#include "engine/runtime/Component.h"

class ScoreData : public engine::Behaviour {
public:
    int m_score = 0;

    int Score() const { return m_score; }

    static void Reflect(engine::TypeBuilder<ScoreData>& t);
};
