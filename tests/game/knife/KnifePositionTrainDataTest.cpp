// A position's swipe records: a new sample is skipped only when both its angle and its swipe
// are close to the nearest recorded angle's; otherwise it is appended.
#include "game/knife/KnifePositionTrainData.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;

class KnifePositionTrainDataTest : public testing_support::TestWorld {};

struct SampleCase {
    const char* name;
    float recordedAngle;
    float angle;
    Vector2 input;  // the recorded swipe is (1, 2)
    bool skipped;
};

TEST_F(KnifePositionTrainDataTest, ASampleNearInAngleAndSwipeIsSkipped) {
    const SampleCase cases[] = {
        {"8 degrees, swipe 0.05 away", 40.0f, 48.0f, {1.05f, 2.0f}, true},
        {"12 degrees, swipe 0.05 away", 40.0f, 52.0f, {1.05f, 2.0f}, false},
        {"8 degrees, swipe 0.2 away", 40.0f, 48.0f, {1.2f, 2.0f}, false},
        {"8 degrees across 0/360", 356.0f, 4.0f, {1.0f, 2.05f}, true},
        {"8 degrees the other way", 40.0f, 32.0f, {1.0f, 1.95f}, true},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        KnifePositionTrainData record({3, 4}, c.recordedAngle, {1, 2}, {5, 0});
        record.AddData(c.angle, c.input, {0, 6}, 10.0f, 0.1f);
        ASSERT_EQ(record.angleInputData.size(), c.skipped ? 1u : 2u);
        EXPECT_EQ(log.Contains("Skip sample due to angle or input direction"), c.skipped);
        EXPECT_EQ(log.Contains("Add new sample"), !c.skipped);
        if (c.skipped) continue;
        const AngleInputData& added = record.angleInputData.back();
        EXPECT_FLOAT_EQ(added.angle, c.angle);
        EXPECT_EQ(added.input, c.input);
        EXPECT_EQ(added.resultMove, Vector2(0, 6));
    }
}

TEST_F(KnifePositionTrainDataTest, OnlyTheNearestRecordedAngleIsCompared) {
    KnifePositionTrainData record({0, 0}, 0.0f, {1, 0}, {});
    record.AddData(30.0f, {0, 1}, {}, 10.0f, 0.1f);
    // 25 degrees is nearest the 30-degree record, whose swipe differs; the 0-degree record's
    // swipe matches but its angle is not the nearest.
    record.AddData(25.0f, {1, 0}, {}, 10.0f, 0.1f);
    EXPECT_EQ(record.angleInputData.size(), 3u);
}

TEST_F(KnifePositionTrainDataTest, AnEmptyRecordAlwaysTakesTheSample) {
    KnifePositionTrainData record;
    record.AddData(10.0f, {1, 1}, {2, 2}, 360.0f, 100.0f);
    ASSERT_EQ(record.angleInputData.size(), 1u);
    EXPECT_EQ(record.angleInputData[0].input, Vector2(1, 1));
    EXPECT_TRUE(log.Contains("Add new sample"));
}

}  // namespace
