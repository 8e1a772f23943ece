/*
 * Resets the world and the player on both sides of a test, so neither carries state into the next
 * one.
 */
#pragma once
// A fresh world for each test, stepped with simulated time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace testing_support {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Player::Get().Reset();
        // A fixed seed starts each test from the same random sequence.
        engine::Random::InitState(20261227);
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Player::Get().Reset();
    }

    // With the default step, Frames(60) simulates about one second.
    static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Player::Get().RunFrames(n, dt); }
    static void Frame(float dt = 1.0f / 60.0f) { engine::Player::Get().Step(dt); }

    engine::CaptureLogSink log;
};

}  // namespace testing_support
