#pragma once
// The swipes recorded at one place where the knife was stuck, one per distinct knife angle
// and swipe. The place is a point of a named frame (a chunk, see BotTrainFrame), or of the
// world when the frame is empty.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Vector2.h"
#include "game/knife/AngleInputData.h"

struct KnifePositionTrainData {
    std::string frame;         // the frame's key; empty: a world position
    engine::Vector2 position;  // where the knife was stuck, in the frame's space
    std::vector<AngleInputData> angleInputData;

    KnifePositionTrainData() = default;
    // A record at the position holding one sample.
    KnifePositionTrainData(engine::Vector2 position, float angle, engine::Vector2 input,
                           engine::Vector2 resultPosition)
        : KnifePositionTrainData(std::string(), position, angle, input, resultPosition) {}
    KnifePositionTrainData(std::string frame, engine::Vector2 position, float angle, engine::Vector2 input,
                           engine::Vector2 resultPosition);

    // Appends the sample unless the nearest recorded angle is within angleThreshold degrees
    // and its swipe within inputThreshold of this one (then it adds nothing new).
    void AddData(float angle, engine::Vector2 input, engine::Vector2 resultPosition, float angleThreshold,
                 float inputThreshold);

    static void Reflect(engine::TypeBuilder<KnifePositionTrainData>& t);
};
