/*
 * Covers SpawnsRecorder, a history of spawn points ordered from oldest to newest. Add appends and
 * raises Added, Rewind and LastValid walk back from the newest end, TrimToLast keeps a single
 * point, and InvalidateInRadius only marks points, leaving their removal to a later walk. Validity
 * lives in the shared point objects, so a test can change IsValid through its own pointer and the
 * recorder sees it. The fixture collects what Added reports in a list of its own.
 */
#include "game/flow/level/SpawnsRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class SpawnsRecorderTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        recorder = engine::GameObject::Create("Services")->AddComponent<SpawnsRecorder>();
        // Subscribed before any Init, so a start point passed to Init shows up in the list too.
        recorder->Added.Subscribe([this](TransformPointDataPtr p) { added.push_back(p); });
    }
    // A point at the origin of a new object placed at x.
    static TransformPointDataPtr At(float x, float y = 0) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition({x, y, 0});
        return std::make_shared<TransformPointData>(go->transform());
    }
    // Fills the history from oldest to newest, then empties the added list so that a test sees
    // only the events it causes itself. Equal neighbours would be merged, so the points should
    // differ.
    void Record(const std::vector<TransformPointDataPtr>& points) {
        recorder->Init();
        for (const auto& p : points) recorder->Add(p);
        added.clear();
    }

    SpawnsRecorder* recorder = nullptr;
    std::vector<TransformPointDataPtr> added;
};

TEST_F(SpawnsRecorderTest, TheSamePointTwiceInARowIsRecordedOnce) {
    TransformPointDataPtr start = At(0);
    recorder->Init(start);
    // A separate object on the same transform, shifted by 0.01. It still counts as the same point,
    // so sameness does not depend on the pointer.
    auto again = std::make_shared<TransformPointData>(start->Transform(), Vector3(0.01f, 0, 0), Vector3::up());
    recorder->Add(again);
    EXPECT_EQ(recorder->Records().size(), 1u);
    EXPECT_EQ(added, (std::vector<TransformPointDataPtr>{start}));

    TransformPointDataPtr other = At(5);
    recorder->Add(other);
    // Start is already in the history but is no longer the newest, so it is recorded a second
    // time.
    recorder->Add(start);
    EXPECT_EQ(recorder->Records(), (std::vector<TransformPointDataPtr>{start, other, start}))
        << "only the newest point is compared";
    // A null point is ignored and the three records stay.
    recorder->Add(nullptr);
    EXPECT_EQ(recorder->Records().size(), 3u);
}

TEST_F(SpawnsRecorderTest, LastValidDropsTheNewerInvalidPointsOnly) {
    auto start = At(0), a = At(10), b = At(20), c = At(21);
    Record({start, a, b, c});
    // The oldest point is made invalid to show how far the walk goes: c and b are dropped, a is
    // valid and ends it, and start is never looked at.
    start->IsValid = false;
    // The other way to lose validity: the point's object is destroyed while its IsValid flag is
    // left alone.
    engine::DestroyImmediate(c->Transform()->gameObject());
    b->IsValid = false;
    EXPECT_EQ(recorder->LastValid(), a);
    EXPECT_EQ(recorder->Records(), (std::vector<TransformPointDataPtr>{start, a}))
        << "the walk stops at the first valid point; older ones stay as they are";

    Record({At(1)});
    recorder->Records().front()->IsValid = false;
    // With no valid point left the walk empties the history and returns null, so callers have to
    // handle null.
    EXPECT_EQ(recorder->LastValid(), nullptr);
    EXPECT_TRUE(recorder->Records().empty());
}

TEST_F(SpawnsRecorderTest, RewindStepsBackUntilOnePointIsLeft) {
    auto start = At(0), a = At(10), b = At(20);
    Record({start, a, b});
    ASSERT_TRUE(recorder->CanRewind());
    // From [start, a, b] the newest point is given up and the one before it returned.
    EXPECT_EQ(recorder->Rewind(), a);
    ASSERT_TRUE(recorder->CanRewind());
    EXPECT_EQ(recorder->Rewind(), start);
    EXPECT_FALSE(recorder->CanRewind());
    // One point is left, so there is nothing to go back to and the result is null.
    EXPECT_EQ(recorder->Rewind(), nullptr);
    EXPECT_FALSE(recorder->CanRewind());
}

TEST_F(SpawnsRecorderTest, TrimToLastKeepsTheNewestValidPointWithoutRaisingAdded) {
    auto start = At(0), a = At(10), b = At(20);
    Record({start, a, b});
    b->IsValid = false;
    // First the invalid b is dropped, then everything older than a, which leaves [a]. Listeners of
    // Added hear nothing, as no new point was recorded.
    recorder->TrimToLast();
    EXPECT_EQ(recorder->Records(), (std::vector<TransformPointDataPtr>{a}));
    EXPECT_TRUE(added.empty());

    a->IsValid = false;
    recorder->TrimToLast();
    EXPECT_TRUE(recorder->Records().empty());
}

struct EraseCase {
    const char* name;
    std::vector<float> xs;      // the history, oldest first
    // One flag for each entry of xs, in the same order.
    std::vector<bool> validAfter;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of raw bytes.
void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class InvalidateInRadiusTest : public SpawnsRecorderTest, public ::testing::WithParamInterface<EraseCase> {};

// The eraser sits at x = 20 with radius 2.
TEST_P(InvalidateInRadiusTest, NewestPointsNearThePlaceLoseTheirValidity) {
    std::vector<TransformPointDataPtr> points;
    for (float x : GetParam().xs) points.push_back(At(x));
    Record(points);
    recorder->InvalidateInRadius({20, 0, 0}, 2);
    std::vector<bool> valid;
    for (const auto& p : points) valid.push_back(p->IsValid);
    EXPECT_EQ(valid, GetParam().validAfter);
    // The records must stay until something like LastValid walks over them.
    EXPECT_EQ(recorder->Records().size(), points.size()) << "invalidating removes nothing";
}

// The walk goes from the newest point to older ones and stops at the first that is too far. In
// {19, 20, 10, 21} the 21 is erased, 10 is 10 away and ends it, so 19 and 20 survive although they
// are near. A distance equal to the radius counts, as 22 - 20 = 2 shows, and the oldest point is
// spared even at distance 0.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidateInRadiusTest,
    ::testing::Values(EraseCase{"TwoNewestNear", {0, 10, 20, 21}, {true, true, false, false}},
                      EraseCase{"OnTheRadius", {0, 10, 22}, {true, true, false}},
                      EraseCase{"StopsAtTheFirstFarPoint", {19, 20, 10, 21}, {true, true, true, false}},
                      EraseCase{"NeverTheOldest", {20, 20.5f}, {true, false}},
                      EraseCase{"OnePointOnly", {20}, {true}},
                      EraseCase{"NewestFar", {20, 21, 5}, {true, true, true}}),
    [](const ::testing::TestParamInfo<EraseCase>& p) { return std::string(p.param.name); });

TEST_F(SpawnsRecorderTest, AfterErasingLastValidFallsBackPastTheErasedPoints) {
    auto start = At(0), a = At(10), b = At(20), c = At(21);
    Record({start, a, b, c});
    // Point c is 1 away and b is 0 away, so both are marked; a is 10 away and ends the walk, which
    // makes it the newest valid point.
    recorder->InvalidateInRadius({20, 0, 0}, 2);
    EXPECT_EQ(recorder->LastValid(), a);
    EXPECT_EQ(recorder->Records(), (std::vector<TransformPointDataPtr>{start, a}));
}

TEST_F(SpawnsRecorderTest, InitEmptiesTheHistoryAndInitWithAPointRecordsIt) {
    Record({At(0), At(1)});
    TransformPointDataPtr start = At(2);
    recorder->Init(start);
    EXPECT_EQ(recorder->Records(), (std::vector<TransformPointDataPtr>{start}));
    EXPECT_EQ(added, (std::vector<TransformPointDataPtr>{start}));
    // Without a point Init leaves an empty history, and LastValid on it gives null.
    recorder->Init();
    EXPECT_TRUE(recorder->Records().empty());
    EXPECT_EQ(recorder->LastValid(), nullptr);
}

}  // namespace
