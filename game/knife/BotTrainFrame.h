#pragma once
// Marks a piece of level whose thrower records are its own: a knife resting anywhere below it
// is looked up by the piece's name and its position in the piece's space, so one record serves
// the piece wherever and after whatever it is placed. Generated chunks carry one.
#include <string>

#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"

class BotTrainFrame : public engine::Behaviour {
public:
    // The frame of an object: the nearest one on it or above it; none for a fixed level.
    static BotTrainFrame* Of(const engine::GameObject* object);

    // The records' key: the object's name (a generated chunk is named after its template).
    const std::string& Key() const;
    // A world point in the frame's space, as (x, y).
    engine::Vector2 Local(engine::Vector2 world) const;

    static void Reflect(engine::TypeBuilder<BotTrainFrame>& t);
};
