// The level content as the generator writes it: every chunk of every location is a whole piece
// the levels and the automatic thrower can use in any order, the mines are shapes of their own,
// and a breakable crate breaks into its planks and comes back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "game/flow/level/LevelChunk.h"
#include "game/knife/BotTrainFrame.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "game/world/damage/DestructableObject.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Shared by all templates: a chunk's right anchor lies this far from its left one, which lets
// pieces be joined in any order.
constexpr float kChunkLength = 12.0f;

// Assets in the folder without a LevelChunk on their top object are skipped, so the result can be
// shorter than the folder, or empty.
std::vector<LevelChunk*> Templates(const std::string& folder) {
    std::vector<LevelChunk*> out;
    for (GameObject* go : engine::Assets::LoadAll<GameObject>(folder))
        if (auto* chunk = go->GetComponent<LevelChunk>()) out.push_back(chunk);
    return out;
}

// The solid boxes of a template as (centre, size) rows in the chunk's space, sorted.
using Box = std::array<float, 4>;
// Depth is left out, and the size is the collider's own, without any scale. A box of size 20 by 2
// placed at (0, -1) from the chunk gives the row {0, -1, 20, 2}.
std::vector<Box> Shape(LevelChunk* chunk) {
    std::vector<Box> out;
    for (engine::BoxCollider* c : chunk->GetComponentsInChildren<engine::BoxCollider>(true)) {
        // Triggers block nothing, so they do not make a shape different.
        if (c->isTrigger()) continue;
        const Vector3 p = chunk->transform()->InverseTransformPoint(c->transform()->position());
        out.push_back({p.x, p.y, c->size().x, c->size().y});
    }
    // Sorting makes equal layouts compare equal whatever the order of their objects.
    std::sort(out.begin(), out.end());
    return out;
}

class ChunkTemplatesTest : public testing_support::TestWorld {};

TEST_F(ChunkTemplatesTest, EveryChunkIsAWholePieceKeyedForTheThrower) {
    for (const char* folder : {"templates/chunks/jungle", "templates/chunks/mines", "templates/chunks/tutorial"}) {
        SCOPED_TRACE(folder);
        const std::vector<LevelChunk*> templates = Templates(folder);
        // Without a minimum, an empty or misnamed folder would pass, as the loop below would have
        // nothing to check.
        ASSERT_GE(templates.size(), 3u);
        for (LevelChunk* t : templates) {
            SCOPED_TRACE(t->gameObject()->name());
            EXPECT_NE(t->GetComponent<BotTrainFrame>(), nullptr) << "the thrower's records need the chunk's frame";
            EXPECT_EQ(t->leftAnchor, engine::Vector2(0, 0));
            EXPECT_EQ(t->rightAnchor, engine::Vector2(kChunkLength, 0)) << "any chunk follows any other";
            EXPECT_NE(t->StartPoint(), nullptr);
            ASSERT_NE(t->transform()->Find("StartPlatform"), nullptr);
            engine::Transform* end = t->transform()->Find("EndPlatform");
            ASSERT_NE(end, nullptr);
            EXPECT_NE(end->gameObject()->GetComponent<ChunkEndPlatform>(), nullptr);
        }
    }
}

TEST_F(ChunkTemplatesTest, TheMinesHaveShapesOfTheirOwn) {
    const std::vector<LevelChunk*> jungle = Templates("templates/chunks/jungle");
    const std::vector<LevelChunk*> mines = Templates("templates/chunks/mines");
    ASSERT_GE(mines.size(), 6u);
    for (LevelChunk* m : mines) {
        const std::vector<Box> shape = Shape(m);
        // Rows are compared exactly, so one moved, resized, added or removed box is enough to make
        // two shapes differ.
        for (LevelChunk* j : jungle)
            EXPECT_NE(shape, Shape(j)) << m->gameObject()->name() << " is " << j->gameObject()->name() << " again";
    }
}

TEST_F(ChunkTemplatesTest, ABreakableCrateBreaksIntoItsPlanksAndComesBackWhole) {
    struct Case {
        const char* chunk;
        const char* crate;
    };
    for (const Case c : {Case{"templates/chunks/jungle/Chunk04_Crates", "BreakableCrate"},
                         Case{"templates/chunks/mines/Mine01_Adit", "OreCrate"}}) {
        SCOPED_TRACE(c.chunk);
        // The template is only the source; the damage goes to a copy, so the shared asset stays
        // whole.
        GameObject* original = engine::Assets::LoadTemplate(c.chunk);
        ASSERT_NE(original, nullptr);
        auto* chunk = engine::Instantiate(original->GetComponent<LevelChunk>(), Vector3::zero(),
                                          engine::Quaternion::identity());
        chunk->Init(DifficultyLevel(0), false);
        engine::Transform* at = chunk->transform()->Find(c.crate);
        ASSERT_NE(at, nullptr);
        auto* crate = at->gameObject()->GetComponent<DestructableObject>();
        ASSERT_NE(crate, nullptr);
        std::vector<DestructableObjectPart*> planks = at->gameObject()->GetComponentsInChildren<DestructableObjectPart>(true);
        // The planks found in the hierarchy must match the crate's own list in number, or some
        // would never fly off or come back.
        ASSERT_EQ(planks.size(), crate->parts.size());
        ASSERT_FALSE(planks.empty());
        // Positions relative to the crate, taken before any damage. They serve twice below: to
        // measure how far the planks flew and to check that they returned.
        std::vector<Vector3> whole;
        for (auto* p : planks) whole.push_back(p->transform()->localPosition());
        Frames(2);
        for (auto* p : planks)
            EXPECT_FALSE(p->GetComponent<engine::MeshRenderer>()->enabled()) << "hidden inside the whole crate";

        const DamageData hit(10, DamagePowerType::Normal, true, at->position());
        crate->ApplyDamage(hit);
        EXPECT_TRUE(crate->IsAlive()) << "one hit of the starting knife";
        // The same hit again: the crate must survive the first and break on the second.
        crate->ApplyDamage(hit);
        ASSERT_FALSE(crate->IsAlive());
        // Gives the planks 20 frames to move away before the distance is measured.
        Frames(20);
        float moved = 0.0f;
        for (size_t i = 0; i < planks.size(); ++i) {
            EXPECT_TRUE(planks[i]->GetComponent<engine::MeshRenderer>()->enabled());
            // The old place is turned into a world position through the crate, because a flying
            // plank may no longer be its child. The largest distance is kept, so one plank that
            // moved far enough satisfies the check.
            moved = std::max(moved, Vector3::Distance(planks[i]->transform()->position(), at->TransformPoint(whole[i])));
        }
        EXPECT_GT(moved, 0.1f) << "the planks fly apart";

        // As a pooled or re-enabled chunk: the crate whole again, its planks back inside.
        at->gameObject()->SetActive(false);
        at->gameObject()->SetActive(true);
        // Switching the object off and on must restore full health without a new Init.
        EXPECT_EQ(crate->Health(), crate->MaxHealth());
        for (size_t i = 0; i < planks.size(); ++i) {
            // The parent is checked first, since the local position below can be compared with the
            // saved one only under the same parent.
            EXPECT_EQ(planks[i]->transform()->parent(), at);
            EXPECT_LT(Vector3::Distance(planks[i]->transform()->localPosition(), whole[i]), 1e-4f);
            EXPECT_FALSE(planks[i]->GetComponent<engine::MeshRenderer>()->enabled());
        }
    }
}

}  // namespace
