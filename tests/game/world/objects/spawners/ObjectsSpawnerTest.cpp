// Spawners: the patterns (grid, circle, spline, random box), one spawn per spawner, the delays,
// and the effectors that push copies and stagger their tweens.
#include "game/world/objects/spawners/ObjectsSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolableBehaviour.h"
#include "game/ui/tweens/SinMoveTween.h"
#include "game/world/objects/spawners/CircleObjectSpawner.h"
#include "game/world/objects/spawners/RandomObjectsSpawner.h"
#include "game/world/objects/spawners/RectObjectSpawner.h"
#include "game/world/objects/spawners/SpawnerPhysicalForceEffector.h"
#include "game/world/objects/spawners/SpawnerTweensEffector.h"
#include "game/world/objects/spawners/SplineObjectsSpawner.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Points = std::vector<Vector3>;

// Covers spawners in two layers: the local points each pattern computes, compared here in order
// and within a small tolerance, and the copies that appear once a spawner starts or Spawn is
// called. MakeSpawner supplies a spawner with a pooled template in the dormant scene, and Copies
// finds what was spawned by leaving that scene out. A spawner starts on the next frame, so its
// fields and effectors are set before it. The last tests read the effectors' results, either
// straight from their methods or from the copies.
void ExpectPoints(const Points& actual, const Points& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << what << " #" << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << what << " #" << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << what << " #" << i;
    }
}

class ObjectsSpawnerTest : public testing_support::TestWorld {
protected:
    // A pooled template with a body and a sine tween.
    PoolableBehaviour* MakeTemplate() {
        GameObject* go = GameObject::Create("Coin", engine::World::Get().dormantScene());
        auto* body = go->AddComponent<engine::RigidBody>();
        // Without gravity, the velocity of a copy is purely what an effector gave it.
        body->SetUseGravity(false);
        go->AddComponent<SinMoveTween>();
        return go->AddComponent<PoolableBehaviour>();
    }
    // Configured before it starts; started by the next frame.
    template <class T>
    T* MakeSpawner(Vector3 position, bool onStart = false) {
        GameObject* go = GameObject::Create("Spawner");
        go->transform()->SetPosition(position);
        auto* s = go->AddComponent<T>();
        // Each spawner gets its own template, so several can exist at once; Copies leaves them all
        // out.
        s->prefab = MakeTemplate();
        s->spawnOnStart = onStart;
        return s;
    }
    static std::vector<GameObject*> Copies() {
        std::vector<GameObject*> found;
        // Templates are of the same type as their copies; only the scene tells them apart.
        for (auto* p : engine::FindObjectsOfType<PoolableBehaviour>())
            if (p->gameObject()->scene() != engine::World::Get().dormantScene()) found.push_back(p->gameObject());
        return found;
    }
    static Spline* StraightSpline(float length, float step = 0.5f) {
        auto* s = GameObject::Create("Path")->AddComponent<Spline>();
        // This step is how finely the path is sampled, not the distance between spawned objects,
        // which is the spawner's spawnStep.
        s->step = step;
        s->SplinePoints() = {SplinePoint({0, 0, 0}), SplinePoint({length, 0, 0})};
        return s;
    }
};

TEST_F(ObjectsSpawnerTest, ARectangleSpawnerFillsItsGridRowByRow) {
    auto* s = MakeSpawner<RectObjectSpawner>({});
    s->count = {3, 2};
    // The grid is centred on the spawner: index i of n lies at (i - (n - 1) / 2) x step, giving
    // -1, 0, 1 for three columns and -0.5, 0.5 for two rows. x runs fastest.
    ExpectPoints(s->GetLocalSpawnPositions(), {{-1, -0.5f, 0}, {0, -0.5f, 0}, {1, -0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}},
                 "3 x 2, step 1");
    s->spawnStep = 2.0f;
    s->count = {1, 2};
    ExpectPoints(s->GetLocalSpawnPositions(), {{0, -1, 0}, {0, 1, 0}}, "1 x 2, step 2");
    // A zero in one direction empties the whole grid, whatever the other count is.
    s->count = {0, 4};
    EXPECT_TRUE(s->GetLocalSpawnPositions().empty());
}

TEST_F(ObjectsSpawnerTest, ACircleSpawnerKeepsTheGridPointsWithinItsRadius) {
    struct Case {
        float radius, step;
        Points expected;
    };
    // The grid has as many points a side as whole steps fit in the diameter: 2 / 0.9 gives 2, 2 /
    // 0.48 gives 4, and 0.8 / 1 gives none. It is centred like the rectangle, and points beyond
    // the radius are then dropped. A step of zero or less must yield nothing.
    const Case cases[] = {
        {1.0f, 1.0f, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}},
        {1.0f, 0.9f, {{-0.45f, -0.45f, 0}, {-0.45f, 0.45f, 0}, {0.45f, -0.45f, 0}, {0.45f, 0.45f, 0}}},
        // n = 4, column by column: the four corners at distance 1.02 fall outside.
        {1.0f, 0.48f, {{-0.72f, -0.24f, 0}, {-0.72f, 0.24f, 0},
                       {-0.24f, -0.72f, 0}, {-0.24f, -0.24f, 0}, {-0.24f, 0.24f, 0}, {-0.24f, 0.72f, 0},
                       {0.24f, -0.72f, 0}, {0.24f, -0.24f, 0}, {0.24f, 0.24f, 0}, {0.24f, 0.72f, 0},
                       {0.72f, -0.24f, 0}, {0.72f, 0.24f, 0}}},
        {0.4f, 1.0f, {}},
        {1.0f, 0.0f, {}},
        {1.0f, -1.0f, {}},
    };
    // One spawner serves every row, since the points are worked out afresh from the current fields
    // on each call.
    auto* s = MakeSpawner<CircleObjectSpawner>({});
    for (const Case& k : cases) {
        s->radius = k.radius;
        s->spawnStep = k.step;
        ExpectPoints(s->GetLocalSpawnPositions(), k.expected, "circle");
    }
}

TEST_F(ObjectsSpawnerTest, ASplineSpawnerSpacesPointsAlongThePathAcrossSegments) {
    struct Case {
        float offset, step, sampling;
        std::vector<float> xs;
    };
    // The path is 2.5 long, so a step of 1 stops at 2, as 3 would lie past the end. An offset is
    // subtracted: 0.25 starts at -0.25, and the point after 1.75 would be 2.75, again past the
    // end. Coarse sampling must not change the spacing.
    const Case cases[] = {
        {0.0f, 1.0f, 0.5f, {0, 1, 2}},
        {0.0f, 1.0f, 10.0f, {0, 1, 2}},  // one segment
        {0.0f, 0.5f, 10.0f, {0, 0.5f, 1, 1.5f, 2, 2.5f}},  // a point on the path's end is added
        {0.25f, 1.0f, 0.5f, {-0.25f, 0.75f, 1.75f}},  // a positive offset starts before the path
        {-0.25f, 1.0f, 0.5f, {0.25f, 1.25f, 2.25f}},
    };
    for (const Case& k : cases) {
        // Clears the spawner and path of the row before.
        engine::World::Reset();
        auto* s = MakeSpawner<SplineObjectsSpawner>({});
        s->spline = StraightSpline(2.5f, k.sampling);
        s->offset = k.offset;
        s->spawnStep = k.step;
        Points expected;
        for (float x : k.xs) expected.emplace_back(x, 0.0f, 0.0f);
        ExpectPoints(s->GetLocalSpawnPositions(), expected, "spline");
    }
}

TEST_F(ObjectsSpawnerTest, ASplineSpawnerWithAStepOfZeroOrLessSpawnsNothing) {
    // A step of 0 would never advance along the path and a negative one would walk away from its
    // end, so both must return before any walking starts.
    for (float step : {0.0f, -1.0f}) {
        auto* s = MakeSpawner<SplineObjectsSpawner>({});
        s->spline = StraightSpline(2.5f);
        s->spawnStep = step;
        EXPECT_TRUE(s->GetLocalSpawnPositions().empty()) << step;
    }
    EXPECT_TRUE(MakeSpawner<SplineObjectsSpawner>({})->GetLocalSpawnPositions().empty()) << "no spline";
}

TEST_F(ObjectsSpawnerTest, ARandomSpawnerPlacesItsCountInsideItsRectangle) {
    auto* s = MakeSpawner<RandomObjectsSpawner>({});
    s->count = 50;
    // The first pair is the centre: x runs from 2 - 2 to 2 + 2 and y from -1 - 0.5 to -1 + 0.5,
    // the bounds checked below.
    s->spawnRect = {{2, -1}, 4, 1};
    const Points points = s->GetLocalSpawnPositions();
    ASSERT_EQ(points.size(), 50u);
    // Both start beyond the opposite edge of the rectangle, so the first point replaces them.
    float minX = 10, maxX = -10;
    for (Vector3 p : points) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 4.0f);
        EXPECT_GE(p.y, -1.5f);
        EXPECT_LE(p.y, -0.5f);
        EXPECT_EQ(p.z, 0.0f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // Points bunched in one place would pass the bounds; covering over half the width of 4 rules
    // that out.
    EXPECT_GT(maxX - minX, 2.0f) << "spread over the width";
}

TEST_F(ObjectsSpawnerTest, CopiesGoWhereTheSpawnerPutsThemWithZeroZ) {
    for (bool zeroZ : {true, false}) {
        engine::World::Reset();
        auto* s = MakeSpawner<RectObjectSpawner>({10, 5, 3}, true);
        s->count = {2, 1};
        s->zeroZ = zeroZ;
        // The spawner's scale stretches the pattern: local x of -0.5 and 0.5 become -1 and 1,
        // hence 9 and 11 around x = 10.
        s->transform()->SetLocalScale({2, 2, 2});
        Frame();
        std::vector<GameObject*> copies = Copies();
        ASSERT_EQ(copies.size(), 2u);
        // The search promises no order, so the copies are sorted by x before being compared.
        std::sort(copies.begin(), copies.end(),
                  [](auto* a, auto* b) { return a->transform()->position().x < b->transform()->position().x; });
        // Zeroing applies to the world position, so it overrides the spawner's own z of 3.
        const float z = zeroZ ? 0.0f : 3.0f;
        EXPECT_EQ(copies[0]->transform()->position(), Vector3(9, 5, z));
        EXPECT_EQ(copies[1]->transform()->position(), Vector3(11, 5, z));
        // Copies leave the template's dormant scene for that of their spawner.
        EXPECT_EQ(copies[0]->scene(), s->gameObject()->scene());
    }
}

TEST_F(ObjectsSpawnerTest, ASpawnerSpawnsOnce) {
    auto* s = MakeSpawner<RectObjectSpawner>({});
    s->count = {3, 1};
    Frame();
    EXPECT_TRUE(Copies().empty()) << "not on start unless asked";
    s->Spawn();
    EXPECT_EQ(Copies().size(), 3u);
    EXPECT_TRUE(s->Spawned());
    // The second call changes nothing: with no guard there would be six copies.
    s->Spawn();
    EXPECT_EQ(Copies().size(), 3u);
}

// Frames of 1/16 s keep the clock exact; counts are read every 1/8 s after the starting frame.
TEST_F(ObjectsSpawnerTest, TheFirstCopyComesAfterTheDelayAndTheRestEveryDelta) {
    // A power of two is exact in binary, so adding it up brings no rounding that could shift a
    // copy by a frame.
    constexpr float kFrame = 0.0625f;
    struct Case {
        float delay, delta;
        std::vector<size_t> counts;
    };
    // A wait counts from the frame in which the last copy came. With delay 0.3 and delta 0.45 the
    // first copy comes at 0.3125, the next is due at 0.7625 and comes at 0.8125, and the third is
    // due at 1.2625 and comes at 1.3125. Samples every 0.125 show these at indexes 3, 7 and 11.
    // With both at zero, all three come in the starting frame.
    const Case cases[] = {
        {0.0f, 0.45f, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3}},
        {0.3f, 0.45f, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}},
        {0.0f, 0.0f, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const Case& k : cases) {
        engine::World::Reset();
        engine::Player::Get().Reset();
        auto* s = MakeSpawner<RectObjectSpawner>({}, true);
        s->count = {3, 1};
        s->spawnDelay = k.delay;
        s->spawnDelta = k.delta;
        Frame(kFrame);  // starts it
        std::vector<size_t> counts;
        for (size_t sample = 0; sample < k.counts.size(); ++sample) {
            // Counted before time moves on, so the first sample shows the starting frame itself.
            counts.push_back(Copies().size());
            Frames(2, kFrame);
        }
        EXPECT_EQ(counts, k.counts) << "delay " << k.delay << " delta " << k.delta;
    }
}

TEST_F(ObjectsSpawnerTest, EveryCopyOfTheStartSpawnGetsTheEffectors) {
    auto* s = MakeSpawner<RectObjectSpawner>({}, true);
    s->count = {3, 1};
    // Added before the first frame, because the spawner has to know its effectors by the time it
    // spawns on start.
    auto* tweens = s->gameObject()->AddComponent<SpawnerTweensEffector>();
    tweens->delay = 0.2f;
    Frame();
    ASSERT_EQ(s->Effectors().size(), 1u);
    std::vector<float> offsets;
    for (GameObject* copy : Copies()) offsets.push_back(copy->GetComponent<SinMoveTween>()->timeOffset);
    // Copies come back in no promised order; sorted, the offsets should be 0, 1 and 2 times the
    // delay of 0.2.
    std::sort(offsets.begin(), offsets.end());
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_FLOAT_EQ(offsets[0], 0.0f);
    EXPECT_FLOAT_EQ(offsets[1], 0.2f);
    EXPECT_FLOAT_EQ(offsets[2], 0.4f) << "the index-based offsets of copies 0, 1, 2";
}

TEST_F(ObjectsSpawnerTest, TweenOffsetsByMode) {
    GameObject* go = GameObject::Create("Effector");
    auto* e = go->AddComponent<SpawnerTweensEffector>();
    e->delay = 0.8f;
    e->delayMode = TweenDelayEffectorMode::Random;
    bool low = false, high = false;
    // The bounds must hold for every draw, while the two flags only need one draw each at the low
    // and the high end, so the test does not depend on a particular sequence.
    for (int i = 0; i < 200; ++i) {
        const float t = e->TimeOffset(i);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 0.8f);
        low |= t < 0.3f;
        high |= t > 0.5f;
    }
    EXPECT_TRUE(low && high) << "spread over [0, delay]";
    e->delayMode = TweenDelayEffectorMode::MaybeYesMaybeNo;
    int yes = 0;
    for (int i = 0; i < 200; ++i) {
        const float t = e->TimeOffset(i);
        // This mode has no values in between: a copy gets the whole delay or none.
        ASSERT_TRUE(t == 0.0f || t == 0.8f) << t;
        yes += t > 0.0f ? 1 : 0;
    }
    // About 100 of 200 are expected; the wide band of 60 to 140 keeps chance from failing the
    // test.
    EXPECT_GT(yes, 60);
    EXPECT_LT(yes, 140);
    e->delayMode = static_cast<TweenDelayEffectorMode>(7);
    // Index 3 would give 3 x 0.8 = 2.4 if the offset went by index, so 0 shows that no known mode
    // was applied.
    EXPECT_EQ(e->TimeOffset(3), 0.0f) << "an unknown mode gives no offset";
}

TEST_F(ObjectsSpawnerTest, TheForceEffectorPushesWithTwiceItsForce) {
    struct Case {
        bool worldSpace;
        Vector3 expected;
    };
    // The force of 5 is doubled to 10 in both rows. In world space it stays along y; in local
    // space the spawner's quarter turn about z carries +y to -x.
    for (const Case& k : {Case{true, {0, 10, 0}}, Case{false, {-10, 0, 0}}}) {
        engine::World::Reset();
        auto* s = MakeSpawner<RectObjectSpawner>({}, true);
        s->count = {2, 1};
        s->transform()->SetEulerAngles({0, 0, 90});
        auto* push = s->gameObject()->AddComponent<SpawnerPhysicalForceEffector>();
        push->force = {0, 5, 0};
        // A velocity change leaves mass out, so the velocity read below equals the force vector
        // itself.
        push->forceMode = engine::ForceMode::VelocityChange;
        push->useWorldSpace = k.worldSpace;
        Frame();
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 2u);
        for (GameObject* copy : copies) {
            const Vector3 v = copy->GetComponent<engine::RigidBody>()->velocity();
            EXPECT_NEAR(v.x, k.expected.x, 1e-4f) << k.worldSpace;
            EXPECT_NEAR(v.y, k.expected.y, 1e-4f) << k.worldSpace;
        }
    }
}

TEST_F(ObjectsSpawnerTest, TheForceSpreadIsScaledByTheForceLength) {
    GameObject* go = GameObject::Create("Effector");
    auto* push = go->AddComponent<SpawnerPhysicalForceEffector>();
    push->useWorldSpace = true;
    // This vector has length 5, since 9 + 16 = 25. Doubling makes its y and z 6 and 8, while the
    // random share of 1 on x may reach 5 either way.
    push->force = {0, 3, 4};
    push->forceRandom = {1, 0, 0};
    bool left = false, right = false;
    for (int i = 0; i < 100; ++i) {
        const Vector3 f = push->GetForceVector();
        ASSERT_FLOAT_EQ(f.y, 6.0f);
        ASSERT_FLOAT_EQ(f.z, 8.0f);
        ASSERT_LE(std::fabs(f.x), 5.0f) << "at most the force's length";
        // Passing half the bound on both sides shows that the spread is truly scaled by the length
        // and not one-sided; an unscaled share of 1 would never get that far.
        left |= f.x < -2.5f;
        right |= f.x > 2.5f;
    }
    EXPECT_TRUE(left && right);
}

}  // namespace
