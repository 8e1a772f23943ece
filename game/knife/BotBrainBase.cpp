/*
 * Picks a swipe by two nearest-record scans, one after the other. GetInput narrows the frame's
 * records to one position and hands it to GetPositionInput, which narrows that position's records
 * to one angle. Both start at a random index and stop early at a record within tolerance, so equal
 * arguments can give different swipes.
 */
#include "game/knife/BotBrainBase.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

using engine::Vector2;

size_t BotBrainBase::RandomIndex(size_t count) {
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

Vector2 BotBrainBase::GetInput(const std::string& frame, Vector2 position, float angle) {
    const BotTrainData* train = trainData.get();
    // No asset or no position records: nothing to choose from.
    if (!train || train->data.empty()) return DEFAULT_INPUT;
    const KnifePositionTrainData* choice = nullptr;
    float best = 0.0f;
    ScanFromRandom(train->data.size(), [&](size_t i) {
        if (train->data[i].frame != frame) return false;
        const float d = Vector2::Distance(train->data[i].position, position);
        // The first candidate is taken at any distance, and later ones must be strictly nearer.
        // With distances 2.0, 0.4 and 0.1 in scan order and the default tolerance 0.5, the scan
        // ends at 0.4 and never reaches 0.1.
        if (choice && d >= best) return false;
        choice = &train->data[i];
        best = d;
        return best <= allowedPositionError;
    });
    // The frame has no records (a piece the data was not trained for).
    if (!choice) return DEFAULT_INPUT;
    return GetPositionInput(*choice, angle);
}

Vector2 BotBrainBase::GetPositionInput(const KnifePositionTrainData& positionData, float angle) {
    // A position without angle records keeps the default swipe.
    Vector2 result = DEFAULT_INPUT;
    const auto& records = positionData.angleInputData;
    bool chosen = false;
    float best = 0.0f;
    ScanFromRandom(records.size(), [&](size_t i) {
        // The difference wraps round the circle: 350 and 10 degrees are 20 apart, not 340.
        const float d = std::fabs(engine::Mathf::DeltaAngle(records[i].angle, angle));
        if (chosen && d >= best) return false;
        chosen = true;
        best = d;
        result = records[i].input;
        return best <= allowedAngleError;
    });
    return result;
}

void BotBrainBase::Reflect(engine::TypeBuilder<BotBrainBase>& t) {
    t.Base<engine::Behaviour>()
        .Field("trainData", &BotBrainBase::trainData)
        .Field("allowedPositionError", &BotBrainBase::allowedPositionError)
        .Field("allowedAngleError", &BotBrainBase::allowedAngleError);
}

REFLECT_TYPE(BotBrainBase);
