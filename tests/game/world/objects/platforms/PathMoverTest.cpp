// The path mover: a plain transform along the path on game time, still while inactive or
// paused, refusing ping-pong and short paths.
#include "game/world/objects/platforms/PathMover.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/geometry/WayPointPath.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// Steps a small scene for set numbers of frames and checks where the moved object stands in world
// space. MakeMover wires the scene and returns the mover, while the object it moves stays in a
// fixture field that the tests read. The root stands at x = 10 and the way points are local to it,
// so a way point at x = 3 is expected at world x = 13.
class PathMoverTest : public testing_support::TestWorld {
protected:
    PathMover* MakeMover(std::vector<Vector3> points, PathWrapMode mode) {
        auto* root = engine::GameObject::Create("Mover");
        // The root stays inactive while it is wired, so the mover first becomes active with its
        // transform, path, speed and mode in place.
        root->SetActive(false);
        root->transform()->SetPosition({10, 0, 0});
        auto* path = root->AddComponent<WayPointPath>();
        path->points = std::move(points);
        moved = engine::GameObject::Create("Moved");
        moved->transform()->SetParent(root->transform(), false);
        auto* mover = root->AddComponent<PathMover>();
        mover->moveTransform = moved->transform();
        mover->path = path;
        mover->moveSpeed = 3.0f;
        mover->moveType = mode;
        root->SetActive(true);
        return mover;
    }
    engine::GameObject* moved = nullptr;
};

TEST_F(PathMoverTest, ALoopRunsRoundThePathInWorldSpaceAtItsSpeed) {
    PathMover* mover = MakeMover({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, PathWrapMode::Loop);
    Frames(31);  // the start, then half a second at 60 frames a second
    EXPECT_NEAR(moved->transform()->position().x, 11.5f, 0.06f);
    // By the end of this, 1.5 s at speed 3 make 4.5 units: 3 along x to world 13, then 1.5 up the
    // second side. The y tolerance is just over one frame's travel, 3 / 30 = 0.1.
    Frames(30, 1.0f / 30.0f);  // another second at 30 frames a second
    EXPECT_NEAR(moved->transform()->position().x, 13.0f, 1e-4f);
    EXPECT_NEAR(moved->transform()->position().y, 1.5f, 0.11f);
    std::vector<int> targets = {mover->CurrentPathIndex()};
    for (int i = 0; i < 300; ++i) {
        Frame();
        if (mover->CurrentPathIndex() != targets.back()) targets.push_back(mover->CurrentPathIndex());
    }
    // Five seconds pass more than four targets, so the rest is cut. A shorter list would be padded
    // with 0 and fail on the final 2.
    targets.resize(4);
    EXPECT_EQ(targets, (std::vector<int>{2, 0, 1, 2}));
}

TEST_F(PathMoverTest, ItStandsStillWhileInactiveOrPaused) {
    PathMover* mover = MakeMover({{0, 0, 0}, {3, 0, 0}}, PathWrapMode::Once);
    Frames(20);
    mover->Deactivate(nullptr);
    const Vector3 at = moved->transform()->position();
    Frames(20);
    EXPECT_EQ(moved->transform()->position(), at);
    mover->Activate(nullptr);
    engine::Time::timeScale = 0.0f;
    Frames(20);
    EXPECT_EQ(moved->transform()->position(), at) << "game time stands still";
    engine::Time::timeScale = 1.0f;
    // The whole leg takes 1 s and about a third of it is done, so 2 s are enough to finish it.
    Frames(120);
    EXPECT_EQ(moved->transform()->position(), Vector3(13, 0, 0));
}

TEST_F(PathMoverTest, PingPongIsRefusedAtEachLegAndTheMoverStays) {
    MakeMover({{0, 0, 0}, {3, 0, 0}}, PathWrapMode::PingPong);
    Frames(10);
    EXPECT_EQ(moved->transform()->position(), Vector3(10, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ping pong move is not supported yet!"));
}

TEST_F(PathMoverTest, AShortPathSwitchesTheMoverOff) {
    PathMover* mover = MakeMover({{1, 1, 0}}, PathWrapMode::Loop);
    Frame();
    EXPECT_FALSE(mover->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Moving platform path length incorrect!"));
}

}  // namespace
