/*
 * Checks that a damaged object shows the mesh matching its remaining health. Health divided by its
 * maximum picks an index into a list ordered from most damaged to intact, and a hit on the object
 * puts the picked mesh into the filter. The fixture wires object, reaction and filter together
 * while inactive, then activates them.
 */
#include "game/world/damage/MeshSwapDamagableObjectReaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class MeshSwapTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        for (int i = 0; i < 4; ++i) meshes.push_back(engine::Mesh::Box());
        go = engine::GameObject::Create("Rock");
        go->SetActive(false);
        damagable = go->AddComponent<DamagableObject>();
        damagable->SetMaxHealth(10);
        filter = go->AddComponent<engine::MeshFilter>();
        reaction = go->AddComponent<MeshSwapDamagableObjectReaction>();
        reaction->damagableObject = damagable;
        reaction->meshFilter = filter;
        for (auto& m : meshes) reaction->meshes.emplace_back(m.get());
        go->SetActive(true);
    }
    // Turns a mesh back into its list position so that failures print an index; -1 means null or a
    // mesh outside the list.
    int IndexOf(const engine::Mesh* mesh) const {
        for (size_t i = 0; i < meshes.size(); ++i)
            if (meshes[i].get() == mesh) return static_cast<int>(i);
        return -1;
    }

    // These shared pointers keep the meshes alive while the reaction is given plain pointers to
    // them.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    engine::GameObject* go = nullptr;
    DamagableObject* damagable = nullptr;
    engine::MeshFilter* filter = nullptr;
    MeshSwapDamagableObjectReaction* reaction = nullptr;
};

// Health 6 gives 1.8 and health 5 gives 1.5, both index 2; health 1 gives 0.3, index 0. Health -4
// would give -1.2, so the index must be held at 0.
TEST_F(MeshSwapTest, PicksTheMeshByHealthRoundingHalvesToEven) {
    struct Case {
        int health;
        int index;
    };
    // Four meshes, maximum 10: index = round-half-even(3 x health / 10).
    for (Case c : {Case{10, 3}, Case{6, 2}, Case{5, 2}, Case{1, 0}, Case{-4, 0}}) {
        EXPECT_EQ(IndexOf(reaction->GetMeshByNormalizedHealth(static_cast<float>(c.health) / 10.0f)), c.index)
            << "health " << c.health;
    }
}

TEST_F(MeshSwapTest, HitsSwapTheFilterMesh) {
    damagable->ApplyDamage(4);  // 6 of 10
    EXPECT_EQ(IndexOf(filter->sharedMesh()), 2);
    damagable->ApplyDamage(6);  // 0: the most damaged
    EXPECT_EQ(IndexOf(filter->sharedMesh()), 0);
}

// An empty list yields null, and the hit must then leave the filter alone rather than clear its
// mesh.
TEST_F(MeshSwapTest, NoMeshesLeavesTheMeshUnchanged) {
    filter->SetSharedMesh(meshes[3].get());
    reaction->meshes.clear();
    EXPECT_EQ(reaction->GetMeshByNormalizedHealth(0.5f), nullptr);
    damagable->ApplyDamage(5);
    EXPECT_EQ(filter->sharedMesh(), meshes[3].get());
}

}  // namespace
