#pragma once
// One recorded swipe: the knife's angle when it was made, the swipe, and where it led.
#include "engine/core/Reflection.h"
#include "engine/core/Vector2.h"

struct AngleInputData {
    float angle = 0.0f;          // the knife's rotation about z (degrees) at the swipe
    engine::Vector2 input;       // the swipe, end minus start, world units
    engine::Vector2 resultMove;  // where the knife stuck, relative to where it was thrown from

    AngleInputData() = default;
    AngleInputData(float angle, engine::Vector2 input, engine::Vector2 resultMove)
        : angle(angle), input(input), resultMove(resultMove) {}

    static void Reflect(engine::TypeBuilder<AngleInputData>& t);
};
