// The knife's lives: damage within 0..max, and revives that always leave a life to play.
#include "game/flow/modes/LivesModeComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using Events = std::vector<std::string>;

// The three events write into one log, which pins their order as well as their values.
class LivesModeComponentTest : public mode_test::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        lives = Make<LivesModeComponent>("Level");
        lives->Changed.Subscribe([this](int l, int max) {
            heard.push_back("Changed " + std::to_string(l) + "/" + std::to_string(max));
        });
        lives->Damaged.Subscribe([this](int d) { heard.push_back("Damaged " + std::to_string(d)); });
        lives->Revived.Subscribe([this] { heard.push_back("Revived"); });
    }
    LivesModeComponent* lives = nullptr;
    Events heard;
};

// One row of hits against a fresh component; a negative hit is a heal. The expected events leave
// out the Changed that Init raises.
struct DamageCase {
    const char* name;
    int hp;
    std::vector<int> hits;
    Events heard;
    int lives;
};

// Damaged passes on the raw amount and comes first; Changed follows only when the number of lives
// moved. With 5 lives and hits of 2, 10 and 1, 3 are left, then 0 rather than -7, and the last hit
// raises Damaged alone.
TEST_F(LivesModeComponentTest, DamageTakesLivesWithinZeroAndTheMaximum) {
    const DamageCase cases[] = {
        {"a hit of 2", 5, {2}, {"Damaged 2", "Changed 3/5"}, 3},
        {"a hit of 0 changes no lives", 5, {0}, {"Damaged 0"}, 5},
        {"more than is left",
         5,
         {2, 10, 1},
         {"Damaged 2", "Changed 3/5", "Damaged 10", "Changed 0/5", "Damaged 1"},
         0},
        {"a heal stops at the maximum",
         5,
         {2, -4},
         {"Damaged 2", "Changed 3/5", "Damaged -4", "Changed 5/5"},
         5},
        {"a heal at the maximum", 5, {-1}, {"Damaged -1"}, 5},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One component serves all the rows, so Init refills it to the row's maximum; the log is
        // cleared afterwards because Init raises Changed too.
        lives->Init(c.hp);
        heard.clear();
        for (int hit : c.hits) lives->ApplyDamage(hit);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(lives->Lives(), c.lives);
        EXPECT_EQ(lives->IsAlive(), c.lives > 0);
    }
}

TEST_F(LivesModeComponentTest, InitFillsEveryLife) {
    lives->Init(4);
    EXPECT_EQ(heard, (Events{"Changed 4/4"}));
    EXPECT_EQ(lives->Lives(), 4);
    EXPECT_EQ(lives->MaxLives(), 4);
}

struct ReviveCase {
    ReviveMode mode;
    int maxLives;
    int lives;
};

// Halves round to the even neighbour, so 7 lives give 3.5 and then 4. A single life gives 0.5,
// which would round to 0 and is lifted to 1.
TEST_F(LivesModeComponentTest, AReviveRestoresAllOrHalfButNeverNoLife) {
    const ReviveCase cases[] = {
        {ReviveMode::FullHp, 5, 5}, {ReviveMode::HalfHp, 5, 2},  // 2.5 goes to the even 2
        {ReviveMode::HalfHp, 3, 2},                              // 1.5 goes to the even 2
        {ReviveMode::HalfHp, 7, 4}, {ReviveMode::HalfHp, 4, 2},
        {ReviveMode::HalfHp, 1, 1},  // half of one life would lose the level again at once
        {ReviveMode::FullHp, 1, 1},
    };
    for (const ReviveCase& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxLives) + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        lives->Init(c.maxLives);
        // Damage equal to the maximum empties the lives, so what is read below comes from the
        // revive alone.
        lives->ApplyDamage(c.maxLives);
        heard.clear();
        lives->Revive(c.mode);
        EXPECT_EQ(lives->Lives(), c.lives);
        EXPECT_TRUE(lives->IsAlive());
        // Changed is expected ahead of Revived, so listeners get the new count before they hear of
        // the revive.
        EXPECT_EQ(heard, (Events{"Changed " + std::to_string(c.lives) + "/" + std::to_string(c.maxLives),
                                 "Revived"}));
    }
}

TEST_F(LivesModeComponentTest, AReviveNeverGivesMoreThanTheMaximum) {
    // With a maximum of 0 the two limits collide: at least one life against no more than the
    // maximum. The maximum wins.
    lives->Init(0);
    lives->Revive(ReviveMode::HalfHp);
    EXPECT_EQ(lives->Lives(), 0);
}

}  // namespace
