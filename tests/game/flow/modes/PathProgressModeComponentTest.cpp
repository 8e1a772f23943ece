// The knife's progress along the level's path wherever it sticks or is placed.
#include "game/flow/modes/PathProgressModeComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/damage/DestructableObject.h"
#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using engine::Vector3;

// Turns knife placements into progress between 0 and 1 along a bent path and checks each number. A
// test raises KnifePlaced on the fixture's controller, the component takes the nearest spot on its
// path or the fixed end of a platform, and the answer arrives through ProgressChanged in `heard`.
// The path points are offsets from the level object, so at (10, 0) the corners lie at (10, 0),
// (14, 0) and (14, 3) in the world.
class PathProgressModeComponentTest : public mode_test::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        start = Object("Start");
        finish = Object("Finish");
        wall = Object("Wall");
        // An L of length 7 drawn around the level object, which stands at (10, 0).
        path = Make<PathProgressModeComponent>("Level", [this](PathProgressModeComponent* p) {
            p->transform()->SetPosition({10, 0, 0});
            p->points = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
            p->startPlatform = start;
            p->finishPlatform = finish;
        });
        path->ProgressChanged.Subscribe([this](float p) { heard.push_back(p); });
    }
    engine::Transform* Object(const char* name) { return engine::GameObject::Create(name)->transform(); }

    engine::Transform* start = nullptr;
    engine::Transform* finish = nullptr;
    engine::Transform* wall = nullptr;
    PathProgressModeComponent* path = nullptr;
    std::vector<float> heard;
};

struct PlaceCase {
    const char* name;
    Vector3 world;
    float progress;
};

TEST_F(PathProgressModeComponentTest, AStickOnTheWayIsItsDistanceAlongThePathOverTheLength) {
    EXPECT_FLOAT_EQ(path->TotalLength(), 7.0f);
    // The nearest point on the path counts, clamped to its ends. (15, 1.5) falls on (14, 1.5),
    // which is 4 along the first leg plus 1.5 up the second, so 5.5 of 7. (14, 10) lies past the
    // corner at (14, 3) and stays at 1.
    const PlaceCase cases[] = {
        {"above the first leg", {12, 1, 0}, 2.0f / 7.0f},
        {"beside the second leg", {15, 1.5f, 0}, 5.5f / 7.0f},
        {"beyond the end", {14, 10, 0}, 1.0f},
        {"before the start", {7, -1, 0}, 0.0f},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per case, so that heard[0] below belongs to this placement and a second event
        // for it would fail the size check.
        heard.clear();
        Place(wall, c.world);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_NEAR(heard[0], c.progress, 1e-5f);
    }
}

TEST_F(PathProgressModeComponentTest, TheStartAndFinishPlatformsAreTheEnds) {
    // The points are swapped on purpose: (14, 3) is the path's end and (10, 0) its start. Going by
    // position would give 1 and 0, so the transform the knife sits on has to decide first.
    Place(start, {14, 3, 0});  // wherever they stand
    Place(finish, {10, 0, 0});
    EXPECT_EQ(heard, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(PathProgressModeComponentTest, SticksInTargetsAreNoProgress) {
    auto* hitCollider = Object("HitCollider");
    hitCollider->gameObject()->AddComponent<DamagableCollisionObject>();
    auto* broken = Make<DestructableObject>("Broken", [](DestructableObject* d) { d->SetMaxHealth(5); });
    broken->Kill();
    auto* whole = Make<DestructableObject>("Whole", [](DestructableObject* d) { d->SetMaxHealth(5); });

    Place(hitCollider, {12, 0, 0});
    Place(broken->transform(), {12, 0, 0});
    EXPECT_TRUE(heard.empty());
    // The same point on an unbroken destructable does count, which shows that the silence above
    // came from the target and not from the place: 2 of 7 along the first leg.
    Place(whole->transform(), {12, 0, 0});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 2.0f / 7.0f, 1e-5f);
}

TEST_F(PathProgressModeComponentTest, ListeningEndsWithTheComponent) {
    engine::DestroyImmediate(path->gameObject());
    // A subscription left behind would call into a destroyed component on the next placement.
    EXPECT_EQ(controller->KnifePlaced.Count(), 0u);
    Place(wall, {12, 0, 0});
    EXPECT_TRUE(heard.empty());
}

TEST_F(PathProgressModeComponentTest, APathWithoutLengthReportsTheStartNotNaN) {
    auto* dot = Make<PathProgressModeComponent>("Dot", [](PathProgressModeComponent* p) {
        // One point has no legs, so the length is 0 and dividing by it would give NaN. NaN equals
        // nothing, not even itself, so the comparison below would catch it.
        p->points = {{1, 1, 0}};
    });
    std::vector<float> dotHeard;
    dot->ProgressChanged.Subscribe([&](float p) { dotHeard.push_back(p); });
    Place(wall, {3, 3, 0});
    EXPECT_EQ(dotHeard, (std::vector<float>{0.0f}));
}

}  // namespace
