// The attack brain: among the swipes recorded at the chosen position, the one whose recorded
// move lands nearest the nearest living mob; no swipe at all without a target; the mob list
// refreshed every three seconds of game time.
#include "game/knife/BotAttackBrain.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/mobs/BaseMob.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Fills a small training asset and a scene of mobs, then asks the brain for swipes and compares
// them with the record that should win. Moves numbers its swipes, so an answer names the record it
// came from. Mobs reach the brain through a timed scan, so a test runs frames after creating them
// and before it asks. Answers are asked for repeatedly where the random start of the search could
// matter.
class BotAttackBrainTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        brain = engine::GameObject::Create("Bot")->AddComponent<BotAttackBrain>();
        train = std::make_unique<BotTrainData>();
        brain->trainData = train.get();
        // With no error allowed, a merely close move does not end the search, and the best record
        // wins from whatever start.
        brain->allowedMoveDeltaSqrError = 0.0f;
    }

    static BaseMob* Mob(Vector3 position, int health = 10) {
        auto* go = engine::GameObject::Create("Mob");
        // Inactive until position and maximum health are set, so that the mob wakes with its final
        // values.
        go->SetActive(false);
        go->transform()->SetPosition(position);
        auto* mob = go->AddComponent<BaseMob>();
        mob->SetMaxHealth(health);
        go->SetActive(true);
        return mob;
    }

    // One position at `position` whose swipe i is (i + 1, 0) and moved the knife by moves[i].
    KnifePositionTrainData& Moves(Vector2 position, std::initializer_list<Vector2> moves) {
        KnifePositionTrainData record;
        record.position = position;
        float i = 1.0f;
        for (Vector2 move : moves) record.angleInputData.emplace_back(0.0f, Vector2(i++, 0), move);
        train->data.push_back(std::move(record));
        // The reference points into a vector. Another call to Moves could reallocate it and leave
        // the reference dangling, so each test calls Moves once.
        return train->data.back();
    }

    BotAttackBrain* brain = nullptr;
    std::unique_ptr<BotTrainData> train;
};

TEST_F(BotAttackBrainTest, WithoutALivingActiveTargetThereIsNoSwipe) {
    const KnifePositionTrainData& here = Moves({0, 0}, {{1, 0}, {0, 1}});
    Frame();
    EXPECT_EQ(brain->GetPositionInput(here, 0.0f), Vector2(0, 0)) << "no mobs";
    EXPECT_EQ(brain->GetInput({0, 0}, 0.0f), Vector2(0, 0));

    BaseMob* dead = Mob({3, 0});
    BaseMob* hidden = Mob({4, 0});
    Frames(200);  // past the next scan
    // Both mobs were alive and active at the scan. They change afterwards, so it is the choice of
    // a target that must pass them over, not the list.
    ASSERT_EQ(brain->Targets().size(), 2u);
    dead->Kill();
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(brain->NearestTarget(), nullptr);
    EXPECT_EQ(brain->GetPositionInput(here, 0.0f), Vector2(0, 0));
}

class BotAttackBrainMobCountTest : public BotAttackBrainTest, public testing::WithParamInterface<int> {};

TEST_P(BotAttackBrainMobCountTest, ItScansEveryRecordWhateverTheNumberOfMobs) {
    // The wanted move is (6, 2) from the position; the best record is the fourth of five.
    const KnifePositionTrainData& here = Moves({1, 1}, {{0, 5}, {9, 9}, {-3, 0}, {6.2f, 2.1f}, {2, 2}});
    // (7, 3) less the record's position (1, 1) gives the wanted move (6, 2). The fourth move
    // misses it by 0.05 squared, the next best, (2, 2), by 16.
    Mob({7, 3});
    // The extra mobs stand at x = 51 and beyond, so they lengthen the list without changing the
    // target.
    for (int i = 1; i < GetParam(); ++i) Mob({50.0f + static_cast<float>(i), 0});
    Frame();
    ASSERT_EQ(brain->Targets().size(), static_cast<size_t>(GetParam()));
    for (int ask = 0; ask < 30; ++ask) ASSERT_EQ(brain->GetPositionInput(here, 0.0f), Vector2(4, 0));
}

INSTANTIATE_TEST_SUITE_P(Mobs, BotAttackBrainMobCountTest, testing::Values(1, 2, 9),
                         [](const auto& info) { return testing_support::CaseName(info.param, "mobs"); });

TEST_F(BotAttackBrainTest, ItAimsAtTheMobNearestTheBrain) {
    // From x = 10 the mobs at 9 and 11 are both 1 away and the one at 2 is 8 away. Distances from
    // the record's position would have picked the mob at 2.
    brain->transform()->SetPosition({10, 0, 0});
    const KnifePositionTrainData& here = Moves({0, 0}, {{2, 0}, {9, 0}, {12, 0}});
    BaseMob* near = Mob({9, 0});
    Mob({2, 0});
    Mob({11, 0});  // as near as the first: the earlier one wins
    Frame();
    EXPECT_EQ(brain->NearestTarget(), near);
    EXPECT_EQ(brain->GetPositionInput(here, 0.0f), Vector2(2, 0));
    near->Kill();
    // The target is now at 11: the move of 12 misses by 1 and the move of 9 by 2, so the third
    // swipe wins.
    EXPECT_EQ(brain->GetPositionInput(here, 0.0f), Vector2(3, 0)) << "the next nearest";
}

TEST_F(BotAttackBrainTest, TheScanStopsAtTheFirstMoveWithinTheAllowedError) {
    const KnifePositionTrainData& here = Moves({0, 0}, {{5, 0}, {5.2f, 0}, {0, 5}});
    Mob({5.1f, 0});
    Frame();
    // A squared distance. The first two moves each miss the target by 0.1, or 0.01 squared, so
    // whichever is met first ends the search.
    brain->allowedMoveDeltaSqrError = 0.25f;  // both near moves are within 0.5
    bool first = false, second = false;
    for (int ask = 0; ask < 40; ++ask) {
        const Vector2 s = brain->GetPositionInput(here, 0.0f);
        first |= s == Vector2(1, 0);
        second |= s == Vector2(2, 0);
        ASSERT_NE(s, Vector2(3, 0));
    }
    EXPECT_TRUE(first && second) << "a random start reaches either";
}

TEST_F(BotAttackBrainTest, APositionWithoutSwipesGivesTheDefaultSwipe) {
    const KnifePositionTrainData& here = Moves({0, 0}, {});
    Mob({3, 0});
    Frame();
    EXPECT_EQ(brain->GetPositionInput(here, 0.0f), BotBrainBase::DEFAULT_INPUT);
}

TEST_F(BotAttackBrainTest, TheMobListIsRefreshedEveryThreeSeconds) {
    Frame();  // the first frame scans
    const double scanned = engine::Time::time;
    Mob({1, 0});
    // Stops just short of three seconds; the 1000 frames are only a limit should the condition not
    // come true.
    engine::Player::Get().RunUntil([&] { return engine::Time::time - scanned >= 2.9; }, 1000);
    EXPECT_TRUE(brain->Targets().empty()) << "a new mob waits for the next scan";
    engine::Player::Get().RunUntil([&] { return !brain->Targets().empty(); }, 1000);
    // The tolerance covers the frame step, since a scan can only happen on a frame.
    EXPECT_NEAR(engine::Time::time - scanned, BotAttackBrain::UPDATE_TARGET_DELTA, 0.02);
    ASSERT_EQ(brain->Targets().size(), 1u);
}

}  // namespace
