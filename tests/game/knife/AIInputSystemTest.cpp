// The automatic thrower: a random wait after the knife sticks, then the brain's swipe reported
// as a finished swipe (with the optional error), a retry when the brain has no swipe, nothing
// while input is off or there is no stuck knife; and a real knife thrown by it.
#include "game/knife/AIInputSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/knife/BotBrainBase.h"
#include "game/knife/BotTrainData.h"
#include "game/knife/BotTrainFrame.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/geometry/CustomPivot.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

// A brain that answers what the test says and remembers what it was asked.
class ScriptedBotBrain : public BotBrainBase {
public:
    // One question put to the brain, stamped with game time so that tests can measure the gap
    // between two asks.
    struct Ask {
        double time;
        std::string frame;
        engine::Vector2 position;
        float angle;
    };
    // The answer given until a test changes it; its squared length of 5 is far from the near-zero
    // swipes that are not thrown.
    engine::Vector2 swipe{1, 2};
    std::vector<Ask> asks;

    // Records the question before answering, so the length of asks is the number of times the bot
    // asked, including asks whose swipe was then not thrown.
    engine::Vector2 GetInput(const std::string& frame, engine::Vector2 position, float angle) override {
        asks.push_back({engine::Time::time, frame, position, angle});
        return swipe;
    }
    static void Reflect(engine::TypeBuilder<ScriptedBotBrain>& t) { t.Base<BotBrainBase>(); }
};

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace knife_test;

constexpr float kFrame = 1.0f / 60.0f;
// The frame that finds the wait over throws; the wait is counted down after that test.
constexpr double kLatency = 2.0 * kFrame + 1e-6;

// A finished swipe as InputEnded reported it, with the game time at which it arrived.
struct Swipe {
    double time;
    Vector2 start, end;
};

class AIInputSystemTest : public testing_support::TestWorld {
protected:
    // Assembles the bot, its scripted brain and the controller on one object, then gives the
    // controller a knife. The knife is not placed yet, so a test begins a wait with Place or with
    // a contact raised by hand.
    void SetUp() override {
        TestWorld::SetUp();
        auto* services = engine::GameObject::Create("Services");
        // Kept inactive while it is put together, so that the components wake with their
        // neighbours present and the controller already registered.
        services->SetActive(false);
        controller = services->AddComponent<KnifeController>();
        bot = services->AddComponent<AIInputSystem>();
        bot->IsActive = true;
        // These limits bound the random wait: a throw is due between half a second and one second
        // after a placement, give or take the frame steps.
        bot->minThrowTime = 0.5f;
        bot->maxThrowTime = 1.0f;
        brain = services->AddComponent<ScriptedBotBrain>();
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        services->SetActive(true);
        bot->InputEnded.Subscribe([this](Vector2 start, Vector2 end) {
            swipes.push_back({engine::Time::time, start, end});
        });
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {20, 1, 1}, materials.Make({}));
        knife = MakeKnife({}, {0, 1, 0});
        controller->SetKnife(knife);
    }

    // Puts the knife on top of the floor and notes the game time, the zero point from which
    // WaitForSwipe measures.
    void Place() {
        controller->PlaceKnife(PointOn(floor->transform(), {0, 1, 0}, Vector3::up()));
        placedAt = engine::Time::time;
    }
    // Game seconds from the placement to the first swipe after it; -1 when there is none.
    double WaitForSwipe(float seconds = 2.0f) {
        // Swipes pile up over a test, so only growth beyond this count means a new throw.
        const size_t before = swipes.size();
        // The seconds become a frame limit, about 120 frames for the default 2 s; the run ends
        // sooner if a swipe arrives.
        engine::Player::Get().RunUntil([&] { return swipes.size() > before; },
                                       static_cast<int>(seconds / kFrame));
        // Measured from placedAt and not from this call, so a test that starts a wait in another
        // way must set placedAt itself.
        return swipes.size() > before ? swipes.back().time - placedAt : -1.0;
    }

    KnifeController* controller = nullptr;
    AIInputSystem* bot = nullptr;
    ScriptedBotBrain* brain = nullptr;
    Materials materials;
    engine::GameObject* floor = nullptr;
    Knife* knife = nullptr;
    std::vector<Swipe> swipes;
    double placedAt = 0;
};

TEST_F(AIInputSystemTest, ItFindsTheContainersControllerAndTheBrainBesideIt) {
    // The controller comes from the container and the brain from the bot's own object; no line of
    // the set-up assigns either one.
    EXPECT_EQ(bot->knifeController.get(), controller);
    EXPECT_EQ(bot->brain.get(), brain);
    EXPECT_TRUE(bot->InputRestrictionSatisfied({0, 0}, {9, 9})) << "the bot cannot be restricted";
}

TEST_F(AIInputSystemTest, AfterEachPlacementItThrowsTheBrainsSwipeOnceAfterARandomWait) {
    std::vector<double> waits;
    for (int i = 0; i < 6; ++i) {
        Place();
        const double wait = WaitForSwipe();
        ASSERT_GE(wait, 0.0) << "placement " << i;
        EXPECT_GE(wait, 0.5 - 1e-6);
        // The upper limit allows two frames more than the longest wait, about 1.033 s, because the
        // wait is tested once a frame and before it is counted down.
        EXPECT_LE(wait, 1.0 + kLatency);
        waits.push_back(wait);
        EXPECT_EQ(swipes.back().start, Vector2(0, 0));
        EXPECT_EQ(swipes.back().end, Vector2(1, 2));
        // Three seconds is well past the longest wait, so a second throw would have had time to
        // appear.
        EXPECT_EQ(WaitForSwipe(3.0f), -1.0) << "no second throw without a new placement";
    }
    // One ask for each of the six placements: the quiet three seconds after a throw did not
    // question the brain either.
    EXPECT_EQ(brain->asks.size(), 6u);
    // Comparing the smallest and largest of six waits fails only if all six are equal, so the
    // check does not depend on particular random values.
    EXPECT_NE(*std::min_element(waits.begin(), waits.end()), *std::max_element(waits.begin(), waits.end()))
        << "the waits are random";
}

TEST_F(AIInputSystemTest, TheErrorScalesTheSwipeWhenItApplies) {
    struct Case {
        float probability;
        float scale;
    };
    // Probabilities 0 and 1 take chance out of whether the error applies: the first case must
    // leave the swipe alone, the second must scale it.
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 1.2f}}) {
        SCOPED_TRACE(c.probability);
        bot->errorProbability = c.probability;
        // Equal limits fix the random error at 0.2. With probability 1 the swipe (1.5, -2) becomes
        // (1.8, -2.4), longer but in the same direction.
        bot->minRelativeError = bot->maxRelativeError = 0.2f;
        brain->swipe = {1.5f, -2.0f};
        Place();
        ASSERT_GE(WaitForSwipe(), 0.0);
        EXPECT_NEAR(swipes.back().end.x, 1.5f * c.scale, 1e-5f);
        EXPECT_NEAR(swipes.back().end.y, -2.0f * c.scale, 1e-5f);
    }
}

TEST_F(AIInputSystemTest, ANearZeroSwipeIsNotThrownAndTheBrainIsAskedAgainAfterMinThrowTime) {
    brain->swipe = {0.02f, 0.02f};  // squared length 0.0008
    Place();
    // The first ask comes by about 1.03 s and repeats follow every half second, so 2.6 s has room
    // for the three asks required below.
    EXPECT_EQ(WaitForSwipe(2.6f), -1.0);
    ASSERT_GE(brain->asks.size(), 3u);
    for (size_t i = 1; i < brain->asks.size(); ++i)
        EXPECT_NEAR(brain->asks[i].time - brain->asks[i - 1].time, 0.5, kFrame + 1e-6);

    // The knife is not placed again: the retry already pending picks up the new answer, which is
    // why the swipe is timed from the last ask.
    brain->swipe = {0.0f, 2.0f};
    const double lastAsk = brain->asks.back().time;
    ASSERT_GE(WaitForSwipe(), 0.0);
    EXPECT_NEAR(swipes.back().time - lastAsk, 0.5, kFrame + 1e-6);
    EXPECT_EQ(swipes.back().end, Vector2(0, 2));
}

TEST_F(AIInputSystemTest, NothingHappensWhileInputIsOff) {
    bot->IsActive = false;
    Place();
    // The placement has drawn a wait even though input is off. The value kept here is what must
    // still be left after three idle seconds.
    const float timer = bot->ThrowTimer();
    EXPECT_EQ(WaitForSwipe(3.0f), -1.0);
    EXPECT_TRUE(brain->asks.empty());
    EXPECT_FLOAT_EQ(bot->ThrowTimer(), timer) << "the wait stands still";

    bot->IsActive = true;
    // The wait resumes now and not at the placement, so the zero point moves here to make the
    // result comparable with the timer.
    placedAt = engine::Time::time;
    const double wait = WaitForSwipe();
    ASSERT_GE(wait, 0.0);
    EXPECT_GE(wait, timer) << "the rest of the wait, then the throw";
    EXPECT_LE(wait, timer + kLatency);
}

TEST_F(AIInputSystemTest, WithoutAKnifeTheWaitStandsStillAndAFreeKnifeIsNotThrown) {
    Place();
    const float timer = bot->ThrowTimer();
    controller->SetKnife(nullptr);
    // 120 frames are two seconds, twice the longest wait, so a timer that ran without a knife
    // would clearly differ.
    Frames(120);
    EXPECT_FLOAT_EQ(bot->ThrowTimer(), timer);

    controller->SetKnife(knife);
    // The knife is back but no longer stuck. The timer may run out and go below zero, yet the
    // brain is not asked until the knife sticks.
    knife->Unstuck();
    EXPECT_EQ(WaitForSwipe(3.0f), -1.0);
    EXPECT_TRUE(brain->asks.empty());
    EXPECT_LT(bot->ThrowTimer(), 0.0f) << "the wait runs on while there is a knife";
}

TEST_F(AIInputSystemTest, TheBrainGetsThePlacedPivotThenTheContactPointAsTheKnifeStandsNow) {
    auto* spawn = engine::GameObject::Create("Spawn");
    spawn->transform()->SetPosition({2, 3, 0});
    // The pivot lies 0.5 above the object, at (2, 3.5), while the placement point is (2, 3). The
    // different heights show which of the two the brain was given.
    spawn->AddComponent<CustomPivot>()->localPosition = {0, 0.5f, 0};
    // Turned before the placement; the brain is later told 30 degrees, so placing the knife has to
    // keep its rotation.
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 30));
    controller->PlaceKnife(PointOn(spawn->transform(), {2, 3, 0}, Vector3::up()));
    placedAt = engine::Time::time;
    ASSERT_GE(WaitForSwipe(), 0.0);
    ASSERT_EQ(brain->asks.size(), 1u);
    EXPECT_NEAR(brain->asks[0].position.x, 2.0f, 1e-4f) << "the pivot, where the knife was moved to";
    EXPECT_NEAR(brain->asks[0].position.y, 3.5f, 1e-4f);
    EXPECT_NEAR(brain->asks[0].angle, 30.0f, 1e-3f);

    // A stick in the spawn object at a point; then the object (and the knife in it) moves.
    CollisionInfo info;
    info.knife = knife;
    info.isStucked = true;
    info.contact.point = {2.2f, 3.1f, 0};
    // Raised by hand in place of a physical hit; like a placement it starts a new wait.
    knife->ReactedToCollision.Raise(info);
    // A shift of 3 along x after the contact. The point recorded at 2.2 must therefore be reported
    // as 5.2, while y stays 3.1.
    spawn->transform()->SetPosition({5, 3, 0});
    placedAt = engine::Time::time;
    ASSERT_GE(WaitForSwipe(), 0.0);
    ASSERT_EQ(brain->asks.size(), 2u);
    EXPECT_NEAR(brain->asks[1].position.x, 5.2f, 1e-4f);
    EXPECT_NEAR(brain->asks[1].position.y, 3.1f, 1e-4f);
}

TEST_F(AIInputSystemTest, BelowATrainingFrameTheBrainIsAskedByTheFramesNameInItsSpace) {
    // A chunk at (10, 2) with a ledge in it; the floor belongs to no frame.
    auto* chunk = engine::GameObject::Create("jungle/Chunk07");
    chunk->AddComponent<BotTrainFrame>();
    chunk->transform()->SetPosition({10, 2, 0});
    auto* ledge = engine::GameObject::Create("Ledge");
    ledge->transform()->SetParent(chunk->transform(), false);
    // This puts the ledge at (11, 2.5) in the world and its pivot at (11, 3). Less the chunk's
    // (10, 2) that is (1, 1), the position expected in the first case; the contact at (12.5, 3.2)
    // becomes (2.5, 1.2) in the same way.
    ledge->transform()->SetLocalPosition({1, 0.5f, 0});
    ledge->AddComponent<CustomPivot>()->localPosition = {0, 0.5f, 0};

    struct Case {
        const char* what;
        engine::GameObject* placedOn;  // a placement, else a contact
        engine::GameObject* struck;
        Vector3 point;
        const char* frame;
        Vector2 position;
    };
    const Case cases[] = {
        {"placed on the ledge's pivot", ledge, nullptr, {}, "jungle/Chunk07", {1, 1}},
        {"a stick in the ledge", nullptr, ledge, {12.5f, 3.2f, 0}, "jungle/Chunk07", {2.5f, 1.2f}},
        {"a stick in the floor", nullptr, floor, {3, 0, 0}, "", {3, 0}},
        {"a contact with nothing named", nullptr, nullptr, {4, 1, 0}, "", {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The brain's list runs on through all the cases, so each one checks for exactly one new
        // ask and reads the last entry.
        const size_t before = brain->asks.size();
        if (c.placedOn) {
            controller->PlaceKnife(PointOn(c.placedOn->transform(), c.placedOn->transform()->position(), Vector3::up()));
        } else {
            CollisionInfo info;
            info.knife = knife;
            info.isStucked = true;
            // May be null, as in the last case. Then, as for the floor, the frame name is empty
            // and the position stays in world coordinates.
            info.stuckObject = c.struck;
            info.contact.point = c.point;
            knife->ReactedToCollision.Raise(info);
        }
        placedAt = engine::Time::time;
        ASSERT_GE(WaitForSwipe(), 0.0);
        ASSERT_EQ(brain->asks.size(), before + 1);
        EXPECT_EQ(brain->asks.back().frame, c.frame);
        EXPECT_NEAR(brain->asks.back().position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(brain->asks.back().position.y, c.position.y, 1e-4f);
    }
}

// The bot as the knife controller's input, a trained brain and a real knife: it throws the
// placed knife into the ceiling, and throws again after that stick.
class AIInputSystemThrowTest : public testing_support::TestWorld {
protected:
    // Prepares everything the throw reads before Services wakes: layers and surfaces, one training
    // record, the force curve and both registrations.
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        CollisionMaterial* wood = materials.Make({.angleTolerance = 10.0f, .hardness = 0.3f}, "Wood");
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {40, 1, 1}, wood);
        // With a height of 0.5 around 5.5 the underside is at 5.25, in the path of a knife thrown
        // straight up from y = 2.
        ceiling = MakeSurface("Ceiling", {0, 5.5f, 0}, {40, 0.5f, 1}, wood);

        train = std::make_unique<BotTrainData>();
        // The single record, so the brain has one swipe to give, (0, 3), whatever position it is
        // asked about. Its angle of 180 matches the knife turned tip up in the test.
        train->AddData({0, 2}, 180.0f, {0, 3}, {0, 3}, 0.5f, 10.0f, 0.1f);
        curve = std::make_unique<AnimationCurveScriptableObject>();
        curve->Value = engine::AnimationCurve::Linear(0, 0, 10, 40);  // 4 per unit of swipe

        auto* services = engine::GameObject::Create("Services");
        services->SetActive(false);
        bot = services->AddComponent<AIInputSystem>();
        bot->IsActive = true;
        brain = services->AddComponent<BotBrainBase>();
        brain->trainData = train.get();
        controller = services->AddComponent<KnifeController>();
        controller->forceCurve = curve.get();
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        // Registered under the base type, so that the controller takes the bot as its source of
        // swipes.
        DIContainerTestAccess::RegisterAs<BaseInputSystem>(bot);
        services->SetActive(true);
    }
    void TearDown() override {
        TestWorld::TearDown();
        // The project settings belong to one shared instance and outlive the scene, so they are
        // put back for the tests that run next.
        engine::Project::Get().ResetToDefaults();
    }

    Materials materials;
    engine::GameObject* floor = nullptr;
    engine::GameObject* ceiling = nullptr;
    // The fixture owns both assets, while the brain and the controller get plain pointers. As
    // members they are destroyed after TearDown, so they outlast the scene that uses them.
    std::unique_ptr<BotTrainData> train;
    std::unique_ptr<AnimationCurveScriptableObject> curve;
    AIInputSystem* bot = nullptr;
    BotBrainBase* brain = nullptr;
    KnifeController* controller = nullptr;
};

TEST_F(AIInputSystemThrowTest, ThePlacedKnifeIsThrownIntoTheCeilingAndThrownAgainAfterTheStick) {
    Knife* knife = MakeKnife({.minForce = 0.5f}, {0, 2, 0});
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 180));  // tip up
    controller->SetKnife(knife);
    std::vector<Vector2> throws;
    std::vector<double> throwTimes;
    double stuckAt = -1;
    controller->KnifeThrowed.Subscribe([&](Knife*, Vector2 force, float) {
        throws.push_back(force);
        throwTimes.push_back(engine::Time::time);
    });
    controller->KnifeReactedToCollision.Subscribe([&](const CollisionInfo& info) {
        // Other contacts are ignored, so stuckAt stays -1 until the knife sticks in the ceiling
        // itself.
        if (info.isStucked && info.stuckObject.get() == ceiling) stuckAt = engine::Time::time;
    });
    Frames(30);
    EXPECT_TRUE(throws.empty()) << "nothing before the knife is placed";

    controller->PlaceKnife(PointOn(floor->transform(), {0, 2, 0}, Vector3::up()));
    const double placedAt = engine::Time::time;
    // 300 frames are a limit of five seconds for the wait and the flight together; the run ends on
    // the frame of the stick.
    engine::Player::Get().RunUntil([&] { return stuckAt >= 0; }, 300);
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_GE(throwTimes[0] - placedAt, bot->minThrowTime - 1e-6);
    EXPECT_NEAR(throws[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(throws[0].y, 12.0f, 1e-3f) << "a swipe of 3 at 4 per unit, mass 1";
    ASSERT_GE(stuckAt, 0.0) << "the knife flew up and stuck";
    EXPECT_TRUE(knife->IsStucked());
    EXPECT_EQ(knife->transform()->parent(), ceiling->transform());

    engine::Player::Get().RunUntil([&] { return throws.size() > 1; }, 120);
    ASSERT_EQ(throws.size(), 2u) << "the stick starts a new wait";
    // The second wait counts from the stick, not from the placement, and is held to the same two
    // limits as the first.
    EXPECT_GE(throwTimes[1] - stuckAt, bot->minThrowTime - 1e-6);
    EXPECT_LE(throwTimes[1] - stuckAt, bot->maxThrowTime + kLatency);
}

}  // namespace
