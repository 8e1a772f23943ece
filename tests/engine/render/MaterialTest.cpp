/*
 * Checks how shader values are stored under property ids, as globals, in property blocks and in
 * materials. Names and ids are two ways to reach the same value, so the tests often write by one
 * and read by the other. Globals last until the world is reset and block values until the block is
 * cleared. For a material loaded from data, the reflected fields are read first and OnLoaded runs
 * before values are looked up by id.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

TEST(Shader, PropertyIdsAreStableAndDistinct) {
    int color = Shader::PropertyToID("_Color");
    int glow = Shader::PropertyToID("_GlowStrength");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_EQ(Shader::PropertyToID(std::string("_GlowStrength")), glow);
    EXPECT_NE(color, glow);
    EXPECT_EQ(Shader::ColorId(), color);
    EXPECT_EQ(Shader::PropertyName(glow), "_GlowStrength");
    // An id that was never handed out gives an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

class ShaderGlobals : public testing_support::TestWorld {};

TEST_F(ShaderGlobals, SetGetAndClearedByTheWorldReset) {
    EXPECT_FALSE(Shader::HasGlobal(Shader::PropertyToID("_Wind")));
    Shader::SetGlobalFloat("_Wind", 2.5f);
    Shader::SetGlobalColor("_Tint", Color::yellow());
    Shader::SetGlobalVector("_Sun", {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Wind"), 2.5f);
    EXPECT_EQ(Shader::GetGlobalColor("_Tint"), Color::yellow());
    EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_Sun")), Vector4(1, 2, 3, 4));
    // Globals belong to no object, so the reset is what keeps one test's values from reaching the
    // next.
    World::Reset();
    EXPECT_FALSE(Shader::HasGlobal(Shader::PropertyToID("_Wind")));
    EXPECT_EQ(Shader::GetGlobalFloat("_Wind"), 0.0f);
}

TEST(MaterialPropertyBlock, HoldsValuesUntilCleared) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_Glow", 0.5f);
    block.SetColor("_Color", Color::red());
    block.SetColor("_Color", Color::blue());
    Texture texture(2, 2);
    block.SetTexture("_MainTex", &texture);
    EXPECT_FALSE(block.isEmpty());
    EXPECT_FLOAT_EQ(block.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(block.GetColor(Shader::ColorId()), Color::blue()) << "setting again replaces";
    EXPECT_EQ(block.GetTexture("_MainTex"), &texture);
    EXPECT_FALSE(block.HasValue(Shader::PropertyToID("_Missing")));
    // A missing vector reads as zero, so HasValue is needed to tell an unset property from one set
    // to zero.
    EXPECT_EQ(block.GetVector("_Missing"), Vector4::zero());
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasValue(Shader::ColorId()));
}

TEST(MaterialPropertyBlock, TextureReadsAsNoneOnceDestroyed) {
    MaterialPropertyBlock block;
    // Held on the heap so that it can be destroyed while the block still refers to it; the block
    // does not keep it alive.
    auto texture = std::make_unique<Texture>(1, 1);
    block.SetTexture("_MainTex", texture.get());
    texture.reset();
    EXPECT_EQ(block.GetTexture("_MainTex"), nullptr);
}

TEST(Material, LoadsFromDataIntoPropertiesById) {
    Json data = Json::parse(R"({"shader": "Unlit", "color": [1, 0, 0, 1], "doubleSided": true,
                                "floats": {"_Glow": 0.25}, "colors": {"_Rim": [0, 1, 0, 1]},
                                "vectors": {"_Offset": [1, 2, 3, 4]}})");
    Material m;
    ReadContext ctx("materials/Red.json");
    // The walk hands out each field's description and its address inside m. Keys absent from the
    // data are skipped, which leaves those fields at their defaults.
    TypeOf<Material>().ForEachField(static_cast<void*>(&m), [&](const FieldInfo& f, void* p) {
        if (data.contains(f.name)) f.read(p, data[f.name], ctx);
    });
    ASSERT_TRUE(ctx.ok());
    // Must follow the field reads, since the lookups by id below depend on the loaded maps and
    // colour.
    m.OnLoaded();
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_EQ(m.GetColor(Shader::ColorId()), Color::red());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(m.GetColor("_Rim"), Color::green());
    EXPECT_EQ(m.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    // The "Unlit" shader name in the data is what turns lighting off; a default material is lit.
    EXPECT_FALSE(m.lit());
    EXPECT_TRUE(m.doubleSided());
    ASSERT_NE(TypeRegistry::Find("Material"), nullptr) << "data can name it";
}

TEST(Material, DefaultsToLitWhiteAndCloneIsIndependent) {
    Material m;
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_TRUE(m.lit());
    // Set before cloning so that both materials hold the property. If they shared storage, writing
    // 2 to the copy would also change the original's 1.
    m.SetFloat("_Glow", 1.0f);
    auto copy = m.Clone();
    copy->SetColor(Color::red());
    copy->SetFloat("_Glow", 2.0f);
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 1.0f);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glow"), 2.0f);
}

}  // namespace
}  // namespace engine
