// LevelConfiner: the confiner shape from chunk colliders or from the traced ground.
#include "game/flow/level/LevelConfiner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/runtime/GameObject.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/level/LevelChunk.h"
#include "game/flow/modes/MazeGameMode.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Builds ground slabs and chunks for the two ways to a confiner: TraceWorld, which samples ground
// between two points, and GenerateCompositeConfiner, which joins colliders into one composite on
// the level object. The helpers are static and keep no state, so a test's scene holds just what
// that test creates.
class LevelConfinerTest : public testing_support::TestWorld {
protected:
    // The expected numbers in the tests follow from these values: samples lie 0.5 apart, the top
    // edge is raised by 15 and both ends are pushed out by 2. Changing one of them means working
    // out the outlines again.
    static LevelConfiner::GenerationOptions Options() {
        LevelConfiner::GenerationOptions o;
        o.step = 0.5f;
        o.heigthOffset = 15.0f;
        o.rayOffset = 10.0f;
        o.sidesOffset = 2.0f;
        o.minStepDistance = 5.0f;
        o.maxStepDistance = 20.0f;
        return o;
    }
    // A slab of ground: top at y = top, bottom at y = top - 1, from x0 to x1.
    static engine::GameObject* Ground(float x0, float x1, float top, int layer = 0, bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->SetLayer(layer);
        // The position is the centre of the box. Ground(-5, 10, 0) gives x = 2.5 and y = -0.5 with
        // a width of 15, so the slab runs from -5 to 10 and from -1 to 0.
        go->transform()->SetPosition({(x0 + x1) * 0.5f, top - 0.5f, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({x1 - x0, 1, 2});
        box->SetIsTrigger(trigger);
        return go;
    }
    static LevelChunk* Chunk(engine::GameObject* parent, float x, float width) {
        engine::GameObject* go = engine::GameObject::Create("Chunk");
        if (parent) go->transform()->SetParent(parent->transform(), false);
        // The position is set after the parent, so x is a world coordinate whether or not the
        // chunk has a parent.
        go->transform()->SetPosition({x, 0, 0});
        auto* chunk = go->AddComponent<LevelChunk>();
        chunk->leftAnchor = {0, 0};
        // The anchors are offsets from the chunk, so the stretch it covers runs from x to x +
        // width.
        chunk->rightAnchor = {width, 0};
        return chunk;
    }
    // Compares each axis on its own with a tolerance of 1e-4, as the outline comes from float sums
    // and ray hits that need not be exact.
    static bool Near(Vector2 a, Vector2 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
    }
    // Gives points.end() when no point is near p, so callers test for that before they trust the
    // position.
    static std::vector<Vector2>::const_iterator Find(const std::vector<Vector2>& points, Vector2 p) {
        return std::find_if(points.begin(), points.end(), [&](Vector2 q) { return Near(q, p); });
    }
};

TEST_F(LevelConfinerTest, TracesTheTopRaisedAndTheBottomAsIs) {
    // The slab reaches well past the traced stretch of 0 to 2 on both sides, so each sample has
    // ground to hit.
    Ground(-5, 10, 0);
    const std::vector<Vector2> outline = LevelConfiner::TraceWorld({0, 0, 0}, {2, 0, 0}, Options());
    ASSERT_FALSE(outline.empty());
    // Samples at x = 0.5, 1.0, 1.5 (not 0, not 2), each end pushed out by sidesOffset.
    EXPECT_TRUE(Near(outline.front(), {-1.5f, 15.0f}));  // the top left to right...
    // The last sample is at 1.5, and 1.5 + 2 = 3.5. The top is 0 + 15 = 15, while the bottom stays
    // at -1, where the slab ends.
    const auto top = Find(outline, {3.5f, 15.0f});
    const auto bottom = Find(outline, {3.5f, -1.0f});  // ...then the bottom right to left
    EXPECT_NE(top, outline.end());
    EXPECT_NE(bottom, outline.end());
    // Comparing the iterators checks the order of the points: the top edge has to come before the
    // bottom edge for the outline to close without crossing itself.
    EXPECT_LT(top, bottom);
    EXPECT_TRUE(Near(outline.back(), {-1.5f, -1.0f}));
    for (Vector2 p : outline)
        EXPECT_TRUE(Near(p, {p.x, 15.0f}) || Near(p, {p.x, -1.0f})) << p.x << ", " << p.y;
}

TEST_F(LevelConfinerTest, TriggersAndTheIgnoreRaycastLayerAreNotGround) {
    Ground(-5, 10, 0);
    // Either extra slab would show in the result if it counted as ground: the trigger would raise
    // the top to 5 + 15 = 20, the slab on layer 2 to 7 + 15 = 22.
    Ground(-5, 10, 5, 0, true);  // a trigger above
    Ground(-5, 10, 7, 2);        // on the ignore-raycast layer
    const std::vector<Vector2> outline = LevelConfiner::TraceWorld({0, 0, 0}, {2, 0, 0}, Options());
    EXPECT_TRUE(Near(outline.front(), {-1.5f, 15.0f}));
}

TEST_F(LevelConfinerTest, ATraceThatHitsNothingIsEmptyWithAWarning) {
    // No ground is created here, so the outline has no points at all rather than a flat default
    // shape.
    const std::vector<Vector2> outline = LevelConfiner::TraceWorld({0, 0, 0}, {2, 0, 0}, Options());
    EXPECT_TRUE(outline.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LevelConfiner]"));
}

TEST_F(LevelConfinerTest, ANonPositiveStepTracesNothing) {
    Ground(-5, 10, 0);
    LevelConfiner::GenerationOptions o = Options();
    // A step of zero would never move the sampling forward. The ground is there, so the empty
    // result comes from the step alone.
    o.step = 0.0f;
    EXPECT_TRUE(LevelConfiner::TraceWorld({0, 0, 0}, {2, 0, 0}, o).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LevelConfiner]"));
}

TEST_F(LevelConfinerTest, NoChunksNoConfiner) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    const std::vector<LevelChunk*> none;
    // A null list and an empty list are treated alike: the result is null and the level object
    // does not get a composite collider that nobody uses.
    EXPECT_EQ(LevelConfiner::GenerateCompositeConfiner(level, nullptr, Options()), nullptr);
    EXPECT_EQ(LevelConfiner::GenerateCompositeConfiner(level, &none, Options()), nullptr);
    EXPECT_EQ(level->GetComponent<engine::CompositeCollider2D>(), nullptr);
}

TEST_F(LevelConfinerTest, ChunksGiveTheirOwnCollidersOrATracedOne) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    LevelChunk* boxed = Chunk(level, 0, 10);
    boxed->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize(
        {10, 10});  // x -5..5 around the chunk
    // This chunk has no collider of its own, so its shape must come from the slab below. Its
    // anchors span 20 to 30, which puts the samples at 20.5 to 29.5 and the ends of the outline at
    // 18.5 and 31.5.
    LevelChunk* traced = Chunk(level, 20, 10);
    Ground(15, 35, 0);
    const std::vector<LevelChunk*> chunks = {boxed, traced};

    engine::CompositeCollider2D* composite =
        LevelConfiner::GenerateCompositeConfiner(level, &chunks, Options());
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->gameObject(), level);
    auto* outline = traced->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    // In world space the point is 20.5 - 2 = 18.5. Subtracting the chunk's x of 20 leaves -1.5.
    EXPECT_TRUE(Near(outline->points().front(), {20.5f - 2.0f - 20.0f, 15.0f}));  // in the chunk's own space
    EXPECT_TRUE(composite->OverlapPoint({0, 4}));                                 // the box
    EXPECT_TRUE(composite->OverlapPoint({25, 10}));                               // above the traced ground
    EXPECT_TRUE(composite->OverlapPoint({25, -0.5f}));
    EXPECT_FALSE(composite->OverlapPoint({25, 16}));
    // x = 12 lies in the gap between the box, which ends at 5, and the traced outline, which
    // begins at 18.5. Joining the shapes must not fill it.
    EXPECT_FALSE(composite->OverlapPoint({12, 0}));
}

TEST_F(LevelConfinerTest, AChunkWithNoGroundIsLeftOutNotACrash) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    LevelChunk* bare = Chunk(level, 0, 10);
    const std::vector<LevelChunk*> chunks = {bare};
    engine::CompositeCollider2D* composite =
        LevelConfiner::GenerateCompositeConfiner(level, &chunks, Options());
    // The composite is still created when no chunk gives a shape, so a caller has to expect an
    // empty one as well as null.
    ASSERT_NE(composite, nullptr);
    EXPECT_TRUE(composite->worldShape().empty());
    EXPECT_EQ(bare->GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LevelConfiner]"));
}

TEST_F(LevelConfinerTest, AChunkOutsideTheParentIsCopiedIn) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    // The level is moved away so that a copy made in the wrong space would show. The box covers -2
    // to 2 around the world origin and has to stay there, so (1, 1) is inside and (101, 1) is not.
    level->transform()->SetPosition({100, 0, 0});
    LevelChunk* elsewhere = Chunk(nullptr, 0, 10);
    elsewhere->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
    const std::vector<LevelChunk*> chunks = {elsewhere};
    engine::CompositeCollider2D* composite =
        LevelConfiner::GenerateCompositeConfiner(level, &chunks, Options());
    ASSERT_NE(composite, nullptr);
    EXPECT_TRUE(composite->OverlapPoint({1, 1}));
    EXPECT_FALSE(composite->OverlapPoint({101, 1}));
}

TEST_F(LevelConfinerTest, FromTheLevelsOwnCollider) {
    engine::GameObject* go = engine::GameObject::Create("Level");
    auto* level = go->AddComponent<MazeGameMode>();
    // This overload takes the shape from a collider on the level's own object, and without one it
    // returns null.
    EXPECT_EQ(LevelConfiner::GenerateCompositeConfiner(level, Options()), nullptr);
    go->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    engine::CompositeCollider2D* composite = LevelConfiner::GenerateCompositeConfiner(level, Options());
    ASSERT_NE(composite, nullptr);
    EXPECT_TRUE(composite->OverlapPoint({2, 2}));
    EXPECT_FALSE(composite->OverlapPoint({5, 2}));
}

}  // namespace
