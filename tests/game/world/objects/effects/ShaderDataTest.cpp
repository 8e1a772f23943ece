// Shader-data components: a change shows in the next frame, written once with the last value,
// keeping the other values of the renderer's block; the overlay reaches what is drawn.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/GameObject.h"
#include "game/world/objects/WarplineToonShaderData.h"
#include "game/world/objects/effects/ToonShaderData.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts how often the block is written.
class CountingToonShaderData : public ToonShaderData {
public:
    // Rises only in the override below, so a test can compare it with the number of frames it has
    // run.
    int writes = 0;

protected:
    // Counts the call and then passes the same block to the base class, so the values still reach
    // the renderer and a test can check both count and content.
    void UpdatePropertyBlock(engine::MaterialPropertyBlock& block) override {
        ++writes;
        ToonShaderData::UpdatePropertyBlock(block);
    }
};

// One box with a renderer and a material, but no shader data yet. Each test adds its own
// component, because a new one is dirty until its first frame and that first write belongs to the
// count.
class ShaderDataTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        go = engine::GameObject::Create("Charge");
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Box(engine::Vector3::one()));
        renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(&material);
    }
    engine::MaterialPropertyBlock Block() const {
        engine::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b;
    }
    engine::Material material;
    engine::GameObject* go = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(ShaderDataTest, TwoSetsInAFrameWriteOnceWithTheLastValueNextFrame) {
    auto* data = go->AddComponent<CountingToonShaderData>();
    Frame();
    ASSERT_EQ(data->writes, 1) << "dirty from creation until its first frame";
    data->SetAddColor({1, 0, 0, 1});
    data->SetAddColor({0, 1, 0, 1});
    // The block may hold no overlay colour yet or an older one. Both are fine here; only green
    // already in place would mean that the setter wrote at once.
    EXPECT_FALSE(Block().HasValue(ToonShaderData::OverlayColorId()) &&
                 Block().GetColor(ToonShaderData::OverlayColorId()) == engine::Color(0, 1, 0, 1))
        << "not before the frame";
    Frame();
    // Two sets and one frame take the count from 1 to 2; a write for each set would give 3.
    EXPECT_EQ(data->writes, 2);
    EXPECT_EQ(Block().GetColor(ToonShaderData::OverlayColorId()), engine::Color(0, 1, 0, 1));
    Frames(3);
    EXPECT_EQ(data->writes, 2) << "clean frames write nothing";
}

TEST_F(ShaderDataTest, OtherValuesOfTheBlockStay) {
    engine::MaterialPropertyBlock own;
    // A value neither component is told about. It survives only if they write into the renderer's
    // present block instead of starting from an empty one.
    own.SetFloat("_Glow", 0.75f);
    renderer->SetPropertyBlock(own);
    auto* toon = go->AddComponent<ToonShaderData>();
    auto* warp = go->AddComponent<WarplineToonShaderData>();
    toon->SetAddColor({1, 1, 1, 1});
    warp->SetMultColor({1, 0, 0, 1});
    // Both components write to the one block in this frame, so the second must also keep what the
    // first has written.
    Frame();
    const engine::MaterialPropertyBlock b = Block();
    EXPECT_FLOAT_EQ(b.GetFloat("_Glow"), 0.75f);
    EXPECT_EQ(b.GetColor("_OverlayColor"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(b.GetColor("_PPDColor"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetColor("_PPDAddColor"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(renderer->ResolveLook().effects.overlayColor, engine::Color(1, 1, 1, 1));
}

}  // namespace
