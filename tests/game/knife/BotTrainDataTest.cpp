// The bot's training asset: samples join the nearest position within the threshold or start
// a new one, and a saved file loads back through the asset loader unchanged.
#include "game/knife/BotTrainData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/runtime/Assets.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;

// Feeds samples to a training asset in memory and checks which position records they form, then
// writes assets to disk and reads them back. The asset root is global state: the fixture points it
// at a temporary folder for each test and restores it afterwards. Saving takes a full path with
// its extension, while loading takes a name relative to that root without one, so both must refer
// to the same folder.
class BotTrainDataTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Read before the root is replaced, because TearDown needs the old value to put it back.
        previous = engine::Assets::root();
        engine::Assets::SetRoot(root);
    }
    void TearDown() override {
        engine::Assets::SetRoot(previous);
        TestWorld::TearDown();
    }

    // The trainer's default thresholds: 0.5 units, 10 degrees, 0.1 of swipe.
    static void Add(BotTrainData& train, Vector2 position, float angle, Vector2 input) {
        // The move (1, 1) is a filler for tests that look only at how samples are grouped.
        train.AddData(position, angle, input, {1, 1}, 0.5f, 10.0f, 0.1f);
    }

    std::filesystem::path previous;
    testing_support::TempFolder temp{"bot-train-data-test"};
    // Initialised from temp, so it must stay declared after it: members are built in the order of
    // declaration.
    const std::filesystem::path root = temp.path();
};

TEST_F(BotTrainDataTest, TheFirstSampleStartsAPositionRecord) {
    BotTrainData train;
    // Position, swipe and move hold different numbers, so a mix-up between the fields would show
    // in the checks below.
    train.AddData({1, 2}, 30.0f, {0, 3}, {4, 5}, 0.5f, 10.0f, 0.1f);
    ASSERT_EQ(train.data.size(), 1u);
    EXPECT_EQ(train.data[0].position, Vector2(1, 2));
    ASSERT_EQ(train.data[0].angleInputData.size(), 1u);
    EXPECT_FLOAT_EQ(train.data[0].angleInputData[0].angle, 30.0f);
    EXPECT_EQ(train.data[0].angleInputData[0].input, Vector2(0, 3));
    EXPECT_EQ(train.data[0].angleInputData[0].resultMove, Vector2(4, 5));
}

TEST_F(BotTrainDataTest, ASampleJoinsAPositionWithinTheThresholdElseStartsOne) {
    struct Case {
        float offset;
        size_t positions;
    };
    // The offsets lie on either side of the 0.5 threshold: 0.4 joins the first position, 0.6
    // starts a second one.
    for (const Case c : {Case{0.4f, 1u}, Case{0.6f, 2u}}) {
        SCOPED_TRACE(c.offset);
        BotTrainData train;
        Add(train, {2, 2}, 0.0f, {1, 0});
        // 90 degrees and a different swipe keep this sample well apart from the first, so a joined
        // record ends up with two entries.
        Add(train, {2, 2 + c.offset}, 90.0f, {0, 1});
        ASSERT_EQ(train.data.size(), c.positions);
        EXPECT_EQ(train.data[0].position, Vector2(2, 2)) << "a joined record keeps its position";
        // Joined, the one position holds both samples; otherwise each position holds its own.
        EXPECT_EQ(train.data[0].angleInputData.size(), c.positions == 1 ? 2u : 1u);
    }
}

TEST_F(BotTrainDataTest, ASampleJoinsTheNearestPosition) {
    BotTrainData train;
    Add(train, {0, 0}, 0.0f, {1, 0});
    Add(train, {1, 0}, 0.0f, {1, 0});
    Add(train, {0.7f, 0}, 90.0f, {0, 1});  // 0.3 from the second, 0.7 from the first
    ASSERT_EQ(train.data.size(), 2u);
    EXPECT_EQ(train.data[0].angleInputData.size(), 1u);
    EXPECT_EQ(train.data[1].angleInputData.size(), 2u);
}

TEST_F(BotTrainDataTest, ASampleJoinsOnlyAPositionOfItsOwnFrame) {
    BotTrainData train;
    train.AddData("jungle/A", {1, 0}, 0.0f, {1, 0}, {}, 0.5f, 10.0f, 0.1f);
    train.AddData("jungle/B", {1, 0}, 90.0f, {0, 1}, {}, 0.5f, 10.0f, 0.1f);
    // The overload without a frame name files the sample under the empty name, the world's own
    // frame.
    train.AddData({1, 0}, 45.0f, {1, 1}, {}, 0.5f, 10.0f, 0.1f);
    // Only 0.2 from the records at (1, 0) in all three frames, so distance alone could not decide;
    // the frame name sends it to the first record.
    train.AddData("jungle/A", {1.2f, 0}, 90.0f, {0, 1}, {}, 0.5f, 10.0f, 0.1f);
    ASSERT_EQ(train.data.size(), 3u) << "the same place in two chunks and in the world";
    EXPECT_EQ(train.data[0].frame, "jungle/A");
    EXPECT_EQ(train.data[0].angleInputData.size(), 2u) << "the last sample joined its own chunk's record";
    EXPECT_EQ(train.data[1].frame, "jungle/B");
    EXPECT_EQ(train.data[2].frame, "");
    EXPECT_EQ(train.data[2].angleInputData.size(), 1u);
}

TEST_F(BotTrainDataTest, ASavedFileLoadsBackEqual) {
    BotTrainData train;
    // Values such as 0.1 and -3.3333333 have no exact binary form, so a file written with too few
    // digits would load back different.
    train.AddData({0.1f, -3.3333333f}, 359.9f, {1e-3f, 2.5f}, {-7.25f, 0.3f}, 0.5f, 10.0f, 0.1f);
    // About 0.13 from the first sample, so it joins that record. The next sample is far away and
    // the last has a frame of its own, which makes three positions from four samples.
    train.AddData({0.1f, -3.2f}, 123.456f, {-0.7f, 1.9f}, {1.0f / 3.0f, 6.0f}, 0.5f, 10.0f, 0.1f);
    train.AddData({12.5f, 40.0f}, 0.0f, {0.0f, 1.0f}, {0.0f, 0.0f}, 0.5f, 10.0f, 0.1f);
    train.AddData("mines/Chunk02", {0.1f, -3.2f}, 10.0f, {0.5f, 1.0f}, {2.0f, 0.0f}, 0.5f, 10.0f, 0.1f);
    ASSERT_EQ(train.data.size(), 3u);

    std::string error;
    // No step here creates the folders tuning and bot, so saving has to make them.
    ASSERT_TRUE(train.SaveToFile((root / "tuning" / "bot" / "Trained.json").string(), error)) << error;
    const BotTrainData* loaded = engine::Assets::Load<BotTrainData>("tuning/bot/Trained");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "Trained");
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(loaded->data.size(), train.data.size());
    for (size_t i = 0; i < train.data.size(); ++i) {
        const KnifePositionTrainData& a = train.data[i];
        const KnifePositionTrainData& b = loaded->data[i];
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.position.x, a.position.x);  // exact: floats are written in full
        EXPECT_EQ(b.position.y, a.position.y);
        ASSERT_EQ(b.angleInputData.size(), a.angleInputData.size());
        for (size_t j = 0; j < a.angleInputData.size(); ++j) {
            EXPECT_EQ(b.angleInputData[j].angle, a.angleInputData[j].angle);
            EXPECT_EQ(b.angleInputData[j].input.x, a.angleInputData[j].input.x);
            EXPECT_EQ(b.angleInputData[j].input.y, a.angleInputData[j].input.y);
            EXPECT_EQ(b.angleInputData[j].resultMove.x, a.angleInputData[j].resultMove.x);
            EXPECT_EQ(b.angleInputData[j].resultMove.y, a.angleInputData[j].resultMove.y);
        }
    }
}

TEST_F(BotTrainDataTest, AnEmptyAssetSavesAndLoadsEmpty) {
    BotTrainData train;
    std::string error;
    ASSERT_TRUE(train.SaveToFile((root / "Empty.json").string(), error)) << error;
    const BotTrainData* loaded = engine::Assets::Load<BotTrainData>("Empty");
    // An asset without records still loads as an object; null would mean that the load failed.
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->data.empty());
}

TEST_F(BotTrainDataTest, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directories(root / "Taken.json");  // a folder where the file should go
    BotTrainData train;
    Add(train, {0, 0}, 0.0f, {0, 1});
    std::string error;
    // The folder already has that name, so the file cannot be opened there. The caller gets false
    // and a text in error.
    EXPECT_FALSE(train.SaveToFile((root / "Taken.json").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
