// WarplineToonShaderData: the tint reaches the renderer's block late in the frame, only after a change.
#include "game/world/objects/WarplineToonShaderData.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// The renderer shares a grey material of 0.5, so the effect of multiplying and of adding can be
// told apart in each channel.
class WarplineToonShaderDataTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        material.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        auto* go = engine::GameObject::Create("Button");
        renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(&material);
        data = go->AddComponent<WarplineToonShaderData>();
    }
    // The colour after the renderer has combined its material with its property block.
    engine::Color Drawn() const { return renderer->ResolveLook().color; }
    engine::Material material;
    engine::MeshRenderer* renderer = nullptr;
    WarplineToonShaderData* data = nullptr;
};

TEST_F(WarplineToonShaderDataTest, WithoutATintTheMaterialShowsAsItIs) {
    Frame();
    EXPECT_EQ(Drawn(), material.color());
}

TEST_F(WarplineToonShaderDataTest, MultiplyThenAddEachWeightedByItsAlpha) {
    data->SetMultColor({1.0f, 0.0f, 0.0f, 1.0f});
    data->SetAddColor({0.0f, 0.0f, 1.0f, 0.5f});
    // The setters only store the tint. Until the frame reaches the late write, the renderer still
    // shows the plain material.
    EXPECT_EQ(Drawn(), material.color()) << "written late in the frame";
    Frame();
    const engine::Color c = Drawn();
    // Red is 0.5 * 1 + 0 * 0.5, green 0.5 * 0 + 0, and blue 0.5 * 0 + 1 * 0.5; alpha stays that of
    // the material.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // The block keeps the add colour as it was set, with its alpha not yet multiplied in.
    EXPECT_EQ(block.GetColor(WarplineToonShaderData::ADD_COLOR), engine::Color(0, 0, 1, 0.5f));
    EXPECT_FALSE(data->IsDirty());
}

}  // namespace
