/*
 * Collects swipe samples for one place and leaves out near repeats. The constructor seeds the list
 * with a first sample. AddData then measures each later one against the record nearest in angle.
 */
#include "game/knife/KnifePositionTrainData.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

using engine::Vector2;

KnifePositionTrainData::KnifePositionTrainData(std::string frame, Vector2 position, float angle, Vector2 input,
                                               Vector2 resultPosition)
    : frame(std::move(frame)),
      position(position), angleInputData{AngleInputData(angle, input, resultPosition)} {}

void KnifePositionTrainData::AddData(float angle, Vector2 input, Vector2 resultPosition, float angleThreshold,
                                     float inputThreshold) {
    const AngleInputData* nearest = nullptr;
    float nearestDelta = 0.0f;
    for (const AngleInputData& record : angleInputData) {
        // The difference wraps around the circle: 350 and 10 degrees are 20 apart, not 340. On a
        // tie the earlier record stays nearest.
        const float delta = std::fabs(engine::Mathf::DeltaAngle(record.angle, angle));
        if (!nearest || delta < nearestDelta) {
            nearest = &record;
            nearestDelta = delta;
        }
    }
    // Only the nearest record's swipe is compared. With records at 40 and 44, a sample at 43 is
    // held against 44 and is added if that swipe differs enough, even when it equals the one at
    // 40. The result position plays no part.
    if (nearest && nearestDelta <= angleThreshold &&
        Vector2::Distance(input, nearest->input) <= inputThreshold) {
        engine::Log::Info("Skip sample due to angle or input direction");
        return;
    }
    engine::Log::Info("Add new sample");
    angleInputData.emplace_back(angle, input, resultPosition);
}

void KnifePositionTrainData::Reflect(engine::TypeBuilder<KnifePositionTrainData>& t) {
    t.Field("frame", &KnifePositionTrainData::frame)
        .Field("position", &KnifePositionTrainData::position)
        .Field("angleInputData", &KnifePositionTrainData::angleInputData);
}

REFLECT_TYPE(KnifePositionTrainData);
