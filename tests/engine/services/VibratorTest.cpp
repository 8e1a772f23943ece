// The vibration stand-in records each request with its real time, and none without a motor.
#include "engine/services/Vibrator.h"

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class VibratorTest : public testing_support::TestWorld {};

// Pattern 0 counts as a request like any other. The three frames in between let the real time move
// on, so the second stamp can be strictly later.
TEST_F(VibratorTest, RecordsEachRequestInOrder) {
    Vibrator& v = Vibrator::Get();
    ASSERT_TRUE(v.requests().empty());
    v.Vibrate(2);
    Frames(3);
    v.Vibrate(0);
    ASSERT_EQ(v.requests().size(), 2u);
    EXPECT_EQ(v.requests()[0].pattern, 2);
    EXPECT_EQ(v.requests()[1].pattern, 0);
    EXPECT_GT(v.requests()[1].realtime, v.requests()[0].realtime);
}

TEST_F(VibratorTest, WithoutAMotorNothingIsRecordedAndTheResetRestoresIt) {
    Vibrator& v = Vibrator::Get();
    v.SetHasMotor(false);
    v.Vibrate(1);
    EXPECT_TRUE(v.requests().empty());
    v.SetHasMotor(true);
    // Gives the reset a request to clear. The reference `v` is used again after the reset, so the
    // Vibrator object itself must outlive it.
    v.Vibrate(1);
    World::Reset();
    EXPECT_TRUE(v.requests().empty());
    EXPECT_TRUE(v.hasMotor());
}

}  // namespace
}  // namespace engine
