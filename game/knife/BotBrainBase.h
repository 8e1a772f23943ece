#pragma once
// Chooses the automatic thrower's swipe from recorded examples: the swipe recorded at the
// position nearest the knife in its frame, with the knife angle nearest its current one.
#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "game/knife/BotTrainData.h"
#include "game/knife/KnifePositionTrainData.h"

class BotBrainBase : public engine::Behaviour {
public:
    // Thrown when there is nothing to choose from: straight up.
    static inline const engine::Vector2 DEFAULT_INPUT{0.0f, 1.0f};

    engine::Ref<BotTrainData> trainData;
    float allowedPositionError = 0.5f;  // world units: a record this near ends the search
    float allowedAngleError = 10.0f;    // degrees: a record this near ends the search

    // The swipe for a knife stuck at a position of a frame (BotTrainFrame's key; "" for the
    // world) with a world angle (degrees about z). Only the frame's records are candidates.
    virtual engine::Vector2 GetInput(const std::string& frame, engine::Vector2 position, float angle);
    engine::Vector2 GetInput(engine::Vector2 position, float angle) { return GetInput(std::string(), position, angle); }
    // The swipe among the records of one position.
    virtual engine::Vector2 GetPositionInput(const KnifePositionTrainData& positionData, float angle);

    static void Reflect(engine::TypeBuilder<BotBrainBase>& t);

protected:
    // Visits each index below count once, from a random one and wrapping, until visit
    // returns true; a random start spreads the choice among equally good records.
    template <class F>
    static void ScanFromRandom(size_t count, F&& visit) {
        if (count == 0) return;
        const size_t start = RandomIndex(count);
        for (size_t n = 0; n < count; ++n)
            if (visit((start + n) % count)) return;
    }
    static size_t RandomIndex(size_t count);
};
