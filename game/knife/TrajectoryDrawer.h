#pragma once
// Two settings for drawing a throw's path in the editor; it draws nothing in the game.
#include "engine/core/Color.h"
#include "engine/runtime/Component.h"

class TrajectoryDrawer : public engine::Behaviour {
public:
    engine::Color color = engine::Color::green();
    float duration = 100.0f;

    static void Reflect(engine::TypeBuilder<TrajectoryDrawer>& t);
};
