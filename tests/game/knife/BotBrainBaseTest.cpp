// The base brain: the swipe recorded at the nearest position with the nearest knife angle,
// a search that ends at the first record within the allowed errors, and the default swipe
// when there is nothing to choose from.
#include "game/knife/BotBrainBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;

class BotBrainBaseTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        brain = engine::GameObject::Create("Bot")->AddComponent<BotBrainBase>();
        train = std::make_unique<BotTrainData>();
        brain->trainData = train.get();
        brain->allowedPositionError = 0.0f;
        brain->allowedAngleError = 0.0f;
    }

    // A position with one swipe per (angle, swipe) pair.
    void Position(Vector2 position, std::initializer_list<std::pair<float, Vector2>> samples,
                  const std::string& frame = "") {
        KnifePositionTrainData record;
        record.frame = frame;
        record.position = position;
        for (const auto& [angle, input] : samples)
            record.angleInputData.emplace_back(angle, input, Vector2{});
        train->data.push_back(std::move(record));
    }

    // The distinct answers of many asks, as (x, y) pairs.
    std::set<std::pair<float, float>> Answers(Vector2 position, float angle, int asks = 40) {
        std::set<std::pair<float, float>> out;
        for (int i = 0; i < asks; ++i) {
            const Vector2 s = brain->GetInput(position, angle);
            out.insert({s.x, s.y});
        }
        return out;
    }

    BotBrainBase* brain = nullptr;
    std::unique_ptr<BotTrainData> train;
};

TEST_F(BotBrainBaseTest, WithoutAnythingToChooseFromItThrowsStraightUp) {
    EXPECT_EQ(brain->GetInput({3, 3}, 0.0f), Vector2(0, 1)) << "no positions";
    Position({3, 3}, {});
    EXPECT_EQ(brain->GetInput({3, 3}, 0.0f), Vector2(0, 1)) << "a position without angle records";
    brain->trainData = nullptr;
    EXPECT_EQ(brain->GetInput({3, 3}, 0.0f), Vector2(0, 1)) << "no asset";
}

TEST_F(BotBrainBaseTest, ItTakesTheNearestPositionAndTheNearestAngleWhereverTheScanStarts) {
    Position({0, 0}, {{0.0f, {1, 0}}, {90.0f, {2, 0}}});
    Position({5, 0}, {{0.0f, {3, 0}}, {90.0f, {4, 0}}, {180.0f, {5, 0}}});
    Position({10, 0}, {{0.0f, {6, 0}}});
    using Answer = std::set<std::pair<float, float>>;
    EXPECT_EQ(Answers({5.4f, 1}, 100.0f), (Answer{{4, 0}}));
    EXPECT_EQ(Answers({0.2f, 0}, 10.0f), (Answer{{1, 0}}));
    EXPECT_EQ(Answers({6, 0}, 170.0f), (Answer{{5, 0}}));
}

TEST_F(BotBrainBaseTest, OnlyTheRecordsOfTheKnifesFrameAreCandidates) {
    // The same place in two chunks and in the world, each with its own swipe; a near world
    // record must not answer for a chunk.
    Position({1, 0}, {{0.0f, {1, 0}}}, "jungle/A");
    Position({1, 0}, {{0.0f, {2, 0}}}, "jungle/B");
    Position({1.1f, 0}, {{0.0f, {3, 0}}});
    Position({8, 0}, {{0.0f, {4, 0}}}, "jungle/A");
    struct Case {
        const char* frame;
        Vector2 position;
        Vector2 swipe;
    };
    const Case cases[] = {
        {"jungle/A", {1.1f, 0}, {1, 0}},
        {"jungle/B", {1.1f, 0}, {2, 0}},
        {"", {1, 0}, {3, 0}},
        {"jungle/A", {6, 0}, {4, 0}},
        {"mines/A", {1, 0}, {0, 1}},  // a frame without records: the default swipe
    };
    for (const Case& c : cases)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(brain->GetInput(c.frame, c.position, 0.0f), c.swipe) << c.frame << " at " << c.position.x;
}

TEST_F(BotBrainBaseTest, AnglesAreComparedTheShortWayRound) {
    Position({0, 0}, {{350.0f, {1, 0}}, {60.0f, {2, 0}}});
    EXPECT_EQ(brain->GetInput({0, 0}, 20.0f), Vector2(1, 0)) << "350 is 30 degrees from 20, 60 is 40";
    EXPECT_EQ(brain->GetInput({0, 0}, -40.0f), Vector2(1, 0)) << "-40 is 30 degrees from 350, 100 from 60";
}

TEST_F(BotBrainBaseTest, TheScanStopsAtTheFirstRecordWithinTheAllowedErrors) {
    // Two positions and two angles within the allowed errors: a random start reaches each.
    Position({0, 0}, {{0.0f, {1, 0}}, {5.0f, {2, 0}}});
    Position({0.3f, 0}, {{0.0f, {3, 0}}, {5.0f, {4, 0}}});
    brain->allowedPositionError = 0.5f;
    brain->allowedAngleError = 10.0f;
    using Answer = std::set<std::pair<float, float>>;
    EXPECT_EQ(Answers({0.1f, 0}, 2.0f), (Answer{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    brain->allowedPositionError = 0.0f;
    brain->allowedAngleError = 0.0f;
    EXPECT_EQ(Answers({0.1f, 0}, 2.0f), (Answer{{1, 0}})) << "without allowed errors only the best";
}

}  // namespace
