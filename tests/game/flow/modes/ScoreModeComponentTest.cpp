// Points for the player's kills and breakages, the timed bonuses that multiply them, the
// star thresholds and the win screen's percentage.
#include "game/flow/modes/ScoreModeComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"
#include "game/flow/modes/ScoreData.h"
#include "game/knife/Knife.h"
#include "game/progression/data/LevelData.h"
#include "game/world/mobs/BaseMob.h"
#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

// Plays kills, throws, contacts and knife turns into the score component and checks the points
// that come out. Init gathers the scored objects below the level, derives the star thresholds and
// listens for damage. A player's kill or breakage is then worth its base points times the sum of
// the active bonuses, or times 1 when none is active, and is announced through PointsReceived. The
// fixture stores each announcement as one of these pairs. Targets have to exist before Init,
// because the tests rely on it to find them.
struct Points {
    int points;
    ScoreModificatorType type;
    friend bool operator==(const Points&, const Points&) = default;
};

class ScoreModeComponentTest : public mode_test::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        score = Make<ScoreModeComponent>("Level");
        score->PointsReceived.Subscribe([this](int p, ScoreModificatorType t) { heard.push_back({p, t}); });
    }
    // A scored object below the level, `score` 0 meaning no ScoreData.
    template <class T = DamagableObject>
    T* Add(int base, int health = 1, engine::Vector3 at = {}, bool active = true) {
        auto* go = engine::GameObject::Create("Target");
        // Inactive until parent, health and score data are set, so the components come alive fully
        // configured.
        go->SetActive(false);
        go->transform()->SetParent(score->transform());
        go->transform()->SetPosition(at);
        T* target = go->AddComponent<T>();
        target->SetMaxHealth(health);
        // Base points of 0 leave the component off, which gives a target that is not scored at
        // all.
        if (base > 0) go->AddComponent<ScoreData>()->m_score = base;
        go->SetActive(active);
        return target;
    }
    // Game seconds in frames of 1/8 s, which add up without rounding.
    static void Seconds(float s) { Frames(static_cast<int>(s * 8.0f + 0.5f), 0.125f); }
    // With the default health of 1, the default damage of 1 kills at once.
    static void Hit(DamagableObject* target, int damage = 1, bool fromPlayer = true) {
        target->ApplyDamage(DamageData(damage, DamagePowerType::Normal, fromPlayer));
    }
    void Stuck(int times) {
        // Raises KnifeCollided, a different event from the KnifeReactedToCollision behind the
        // scene's Stick and Bounce. The stuck bonus counts these contacts.
        for (int i = 0; i < times; ++i) controller->KnifeCollided.Raise(Contact(true, {}));
    }
    // A knife that the controller holds, turned by hand between late updates.
    Knife* HoldKnife() {
        auto* go = engine::GameObject::Create("Knife");
        auto* body = go->AddComponent<engine::RigidBody>();
        // Kinematic, so the physics does not turn the body and the angles set by the tests are the
        // ones the tracker sees.
        body->SetIsKinematic(true);
        auto* knife = go->AddComponent<Knife>();
        knife->rigidbody = body;
        controller->SetKnife(knife);
        return knife;
    }
    // A throw of the held knife followed by `turns` full turns in steps of 90 degrees.
    void ThrowWithTurns(Knife* knife, int turns) {
        controller->KnifeThrowed.Raise(knife, {0, 10}, 1.0f);
        for (int step = 1; step <= turns * 4; ++step) {
            // The angles run 90, 180, 270, 0 and so on, with a frame after each so that every step
            // is seen. Three turns take 12 frames. Steps below 180 degrees keep the direction of
            // turning unambiguous.
            knife->transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(step % 4)});
            Frame();
        }
    }

    ScoreModeComponent* score = nullptr;
    std::vector<Points> heard;
};

TEST_F(ScoreModeComponentTest, ThresholdsComeFromTheBasePointsOfTheActiveObjects) {
    struct Case {
        std::vector<int> bases;
        bool withLevel;
        int one, two, three;
    };
    // One star needs a tenth of the sum, rounded up. The higher thresholds add their share of the
    // sum, rounded down, to that. Without level data there are no shares, so all three are equal;
    // 3 points give ceil 0.3 = 1.
    const Case cases[] = {
        {{50, 45}, true, 10, 57, 86},  // 95 points: ceil 9.5, 10 + floor 47.5, 10 + floor 76
        {{50, 45}, false, 10, 10, 10},
        {{3}, false, 1, 1, 1},
        {{}, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (engine::Transform* child : score->transform()->children()) engine::Destroy(child->gameObject());
        // Destroy takes effect with the frame. Without it the last case's targets could still be
        // counted in this one.
        Frame();
        for (int base : c.bases) Add(base);
        Add(1000, 1, {}, false);  // switched off: not counted
        LevelData level;
        level.twoStarsThresh = 0.5f;
        level.threeStarsThresh = 0.8f;
        score->Init(c.withLevel ? &level : nullptr);
        EXPECT_EQ(score->OneStarsScoreThresh(), c.one);
        EXPECT_EQ(score->TwoStarsScoreThresh(), c.two);
        EXPECT_EQ(score->ThreeStarsScoreThresh(), c.three);
        EXPECT_EQ(score->MaxScore(), c.three);
        EXPECT_EQ(score->TotalScore(), 0);
    }
}

TEST_F(ScoreModeComponentTest, StarsChangeExactlyAtTheThresholds) {
    score->SetTwoStarsScoreThresh(57);
    score->SetThreeStarsScoreThresh(86);
    // The thresholds are inclusive: 57 already gives two stars and 86 three. A total of 0 still
    // gives one, as no one-star threshold was set here.
    const std::pair<int, int> cases[] = {{0, 1}, {56, 1}, {57, 2}, {85, 2}, {86, 3}, {500, 3}};
    for (auto [total, stars] : cases) {
        score->SetTotalScore(total);
        EXPECT_EQ(score->Stars(), stars) << "score " << total;
    }
}

TEST_F(ScoreModeComponentTest, ALevelWithoutScoredObjectsEndsWithThreeStars) {
    Add(0);
    score->Init(nullptr);
    // With nothing to score the thresholds are all 0, and a total of 0 reaches each of them.
    EXPECT_EQ(score->Stars(), 3);
}

TEST_F(ScoreModeComponentTest, KillsAndBreakagesScoreWithTheirOwnBonus) {
    auto* mob = Add<BaseMob>(10);
    auto* box = Add(10);
    auto* alive = Add(10, 5);
    score->Init(nullptr);
    Hit(alive);  // still alive: no points
    Hit(box);    // its own breakage bonus counts: 10 x 1.5
    // A mob's multi-kill bonus is armed after its own points are counted, unlike a box's.
    // Otherwise this kill would be worth 10 x (1.5 + 2) = 35.
    Hit(mob);    // box bonus 1.5 still active: 10 x 1.5
    EXPECT_EQ(heard, (std::vector<Points>{{15, ScoreModificatorType::ObstacleDestroy},
                                          {15, ScoreModificatorType::ObstacleDestroy}}));
    EXPECT_EQ(score->TotalScore(), 30);
}

TEST_F(ScoreModeComponentTest, AFirstMobKillEarnsItsBasePointsAndArmsTheMultiKillForSevenSeconds) {
    auto* first = Add<BaseMob>(10);
    auto* second = Add<BaseMob>(10);
    auto* third = Add<BaseMob>(10);
    score->Init(nullptr);
    Hit(first);
    Seconds(6.0f);
    Hit(second);  // 6 s later: x2
    // The second kill opens a new window of seven seconds, and the third comes 8 s after it. With
    // no bonus left the factor is 1 and the type None.
    Seconds(8.0f);
    Hit(third);  // 8 s after the second: expired
    EXPECT_EQ(heard, (std::vector<Points>{{10, ScoreModificatorType::None},
                                          {20, ScoreModificatorType::MobMultiKill},
                                          {10, ScoreModificatorType::None}}));
}

TEST_F(ScoreModeComponentTest, DistanceAndStuckBonusesAddUp) {
    auto* mob = Add<BaseMob>(10, 1, {6, 0, 0});
    auto* box = Add(10, 1, {0, 6, 0});
    score->Init(nullptr);
    Throw();
    Stuck(2);
    Hit(mob);  // 1.5 + 2 = 3.5
    // Bonuses are added, not multiplied: 1.5 x 2 would give 30. The reported type is DistanceHit
    // although the stuck bonus is the larger number, so the type does not simply follow the
    // highest factor.
    EXPECT_EQ(heard.back(), (Points{35, ScoreModificatorType::DistanceHit}));
    Throw();  // the distance bonus ends with every throw
    Stuck(2);
    Hit(box);  // 2 (mob) + 2 (stuck) + 1.5 (distance) + 1.5 (box) = 7
    EXPECT_EQ(heard.back(), (Points{70, ScoreModificatorType::MobMultiKill}));
}

TEST_F(ScoreModeComponentTest, OneContactThatIsNotAStuckEndsTheStuckRun) {
    auto* mob = Add<BaseMob>(10);
    score->Init(nullptr);
    Stuck(2);
    controller->KnifeCollided.Raise(Contact(false, {}));
    // The bounce ends both the count and the bonus that the first two sticks had armed. This stick
    // starts again at one, which is too few, so the mob earns its plain 10.
    Stuck(1);
    Hit(mob);
    EXPECT_EQ(heard, (std::vector<Points>{{10, ScoreModificatorType::None}}));
}

TEST_F(ScoreModeComponentTest, DamageNotFromThePlayerChangesNothing) {
    auto* mob = Add<BaseMob>(10, 1, {9, 0, 0});
    auto* later = Add<BaseMob>(10);
    score->Init(nullptr);
    Stuck(2);
    Hit(mob, 1, false);
    // Clears the stuck bonus, so the next kill shows just what the foreign kill left behind. Had
    // that one armed the multi-kill, `later` would earn 20.
    controller->KnifeCollided.Raise(Contact(false, {}));
    Hit(later);
    EXPECT_EQ(heard, (std::vector<Points>{{10, ScoreModificatorType::None}})) << "no bonus was armed";
}

TEST_F(ScoreModeComponentTest, TurnsOfTheKnifeArmTheFlipBonusAndRoundHalvesToEven) {
    Knife* knife = HoldKnife();
    auto* five = Add<BaseMob>(5);
    auto* three = Add<BaseMob>(3);
    auto* slow = Add(4, 2);
    score->Init(nullptr);
    ThrowWithTurns(knife, 3);
    ASSERT_EQ(score->Tracker()->Flips(), 3);
    Hit(five);  // 7.5 -> 8
    EXPECT_EQ(heard.back(), (Points{8, ScoreModificatorType::Flip}));

    // Without a fresh start the multi-kill from `five` would still be active and 3 would earn 3 x
    // (1.5 + 2) = 10.5 before rounding.
    score->Init(nullptr);  // fresh bonuses and total
    ThrowWithTurns(knife, 3);
    Hit(three);  // 4.5 -> 4
    EXPECT_EQ(heard.back(), (Points{4, ScoreModificatorType::Flip}));

    ThrowWithTurns(knife, 2);
    // With 2 health `slow` survives, so it scores nothing and arms no breakage bonus that could
    // hide the result.
    Hit(slow);  // two turns: the flip bonus is cancelled (multi-kill x2 remains)
    EXPECT_EQ(score->GetMostValuableModificatorType(), ScoreModificatorType::MobMultiKill);
}

TEST_F(ScoreModeComponentTest, ASecondInitDoesNotScoreAHitTwice) {
    auto* mob = Add<BaseMob>(10);
    score->Init(nullptr);
    // The second Init has to replace the first one's damage subscriptions. With both alive this
    // one kill would be announced twice.
    score->Init(nullptr);
    Hit(mob);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(score->TotalScore(), 10);
}

TEST_F(ScoreModeComponentTest, TheDamageSubscriptionsEndWithTheComponent) {
    auto* mob = Add<BaseMob>(10);
    mob->transform()->SetParent(nullptr);  // the target outlives the score object
    score->Init(nullptr);
    EXPECT_EQ(score->TotalScore(), 0);
    Hit(mob, 0);
    engine::Destroy(score->gameObject());
    Frame();
    Hit(mob);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScoreModeComponentTest, ThePercentageReSeedsTheSharedGenerator) {
    score->SetTwoStarsScoreThresh(57);
    score->SetThreeStarsScoreThresh(86);
    struct Case {
        int total, low, high;
    };
    // Each range leaves out its upper end. Passing 86 gives 94 to 98, exactly 86 gives 85 to 93,
    // two stars give 70 to 83 and anything below 57 gives 51 to 68.
    const Case cases[] = {{87, 94, 99}, {86, 85, 94}, {56, 51, 69}, {57, 70, 84}, {85, 70, 84}};
    for (const Case& c : cases) {
        score->SetTotalScore(c.total);
        const int percent = score->GetFakeCompetitionValue();
        EXPECT_GE(percent, c.low) << c.total;
        EXPECT_LT(percent, c.high) << c.total;
        const float nextDraw = engine::Random::value();
        // Moves the shared generator elsewhere on purpose. If the second call still returns the
        // same percentage and the same draw follows, it must have seeded the generator itself.
        engine::Random::InitState(12345);
        EXPECT_EQ(score->GetFakeCompetitionValue(), percent) << "the same score, the same percentage";
        EXPECT_EQ(engine::Random::value(), nextDraw) << "and the same later draws";
        // A separate generator seeded with the total gives the same number, so the total score is
        // the seed.
        engine::RandomGenerator expected(static_cast<uint32_t>(c.total));
        EXPECT_EQ(percent, expected.Range(c.low, c.high));
    }
}

TEST_F(ScoreModeComponentTest, ABonusLogsItsActivationAndExpiresOnGameTime) {
    BaseScoreModificator bonus(ScoreModificatorType::DistanceHit, 1.5f, 7.0f);
    EXPECT_EQ(bonus.CurrentValue(), 0.0f);
    bonus.Activate();
    EXPECT_TRUE(log.Contains("Activate Score Mult DistanceHit"));
    engine::Time::timeScale = 0.0f;
    Seconds(20.0f);
    EXPECT_EQ(bonus.CurrentValue(), 1.5f) << "paused time does not count";
    engine::Time::timeScale = 1.0f;
    // 56 frames of 1/8 s make exactly 7 s, with no rounding to blur the limit. The bonus holds at
    // its full duration and ends once that is exceeded.
    Seconds(7.0f);
    EXPECT_EQ(bonus.CurrentValue(), 1.5f) << "7 s after: still active";
    Seconds(0.25f);
    EXPECT_EQ(bonus.CurrentValue(), 0.0f);
}

}  // namespace
