#pragma once
// The automatic thrower's training asset: knife positions, each with the swipes recorded
// there. Written by the trainer (and training tools) and read by the bot's brains.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/runtime/ScriptableObject.h"
#include "game/knife/KnifePositionTrainData.h"

class BotTrainData : public engine::ScriptableObject {
public:
    std::vector<KnifePositionTrainData> data;

    // Joins the sample to the nearest position record of the frame within posThreshold, else
    // starts a new record at the position (frame "": a world position).
    void AddData(engine::Vector2 position, float angle, engine::Vector2 input, engine::Vector2 resultMove,
                 float posThreshold, float angleThreshold, float inputThreshold);
    void AddData(const std::string& frame, engine::Vector2 position, float angle, engine::Vector2 input,
                 engine::Vector2 resultMove, float posThreshold, float angleThreshold, float inputThreshold);

    // Writes the asset's file (atomically) as the asset loader reads it; false with the
    // reason in `error` when it could not be written.
    bool SaveToFile(const std::string& path, std::string& error) const;

    static void Reflect(engine::TypeBuilder<BotTrainData>& t);

private:
    KnifePositionTrainData* Nearest(const std::string& frame, engine::Vector2 position, float& distance);
};
