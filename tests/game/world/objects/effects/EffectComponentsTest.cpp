// The gradient colourizer, the light direction and the outline highlighter.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/objects/effects/CustomDirectionalLight.h"
#include "game/world/objects/effects/MinimalistColorizer.h"
#include "game/world/objects/effects/WorldObjectHiglighter.h"
#include "tests/support/TestWorld.h"

namespace {

// The boxes made here share one material, which the fixture owns because the renderers are given
// its address. Per-object values therefore go into property blocks and leave the material alone.
class EffectComponentsTest : public testing_support::TestWorld {
protected:
    engine::MeshRenderer* MakeBox(const char* name, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Box(engine::Vector3::one()));
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(&material);
        return r;
    }
    engine::Material material;
};

TEST_F(EffectComponentsTest, ColorizerWritesEverySideUnderItsSuffix) {
    engine::MeshRenderer* box = MakeBox("Rock");
    engine::MaterialPropertyBlock own;
    own.SetFloat("_Glow", 2.0f);
    // Set before the colorizer runs, so Apply has to start from the renderer's current block.
    // Writing a fresh one would lose the glow.
    box->SetPropertyBlock(own);
    // Each side gets a different kind of value, so a mixed-up suffix or property name shows up as
    // a wrong reading below.
    auto* c = box->gameObject()->AddComponent<MinimalistColorizer>();
    c->power = 0.4f;
    c->front1 = {1, 0, 0, 1};
    c->back2 = {0, 1, 0, 1};
    c->rightRotation = 30.0f;
    c->leftFalloff = 0.25f;
    c->top1 = {0, 0, 1, 1};
    c->downRotation = 90.0f;
    c->Apply();
    engine::MaterialPropertyBlock b;
    box->GetPropertyBlock(b);
    EXPECT_FLOAT_EQ(b.GetFloat("_Glow"), 2.0f) << "the renderer's other values stay";
    EXPECT_FLOAT_EQ(b.GetFloat("_MainTexturePower"), 0.4f);
    EXPECT_EQ(b.GetColor("_Color1_F"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetColor("_Color2_B"), engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(b.GetFloat("_Rotation_R"), 30.0f);
    EXPECT_FLOAT_EQ(b.GetFloat("_GradientHeight_L"), 0.25f);
    EXPECT_EQ(b.GetColor("_Color1_T"), engine::Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(b.GetFloat("_Rotation_D"), 90.0f);
    // The second front colour was not set above, so this shows that unset fields are written too,
    // with white as their default.
    EXPECT_EQ(b.GetColor("_Color2_F"), engine::Color::white());
    // Follows the values on to the drawing side, where the suffixed names become entries of a
    // gradient: _Rotation_R ends up as the rotation of the Right side and _GradientHeight_L as the
    // height of the Left one.
    const engine::SurfaceLook look = box->ResolveLook();
    EXPECT_TRUE(look.effects.gradient.enabled);
    EXPECT_EQ(look.effects.gradient.sides[engine::SurfaceGradient::Top].color1, engine::Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(look.effects.gradient.sides[engine::SurfaceGradient::Right].rotation, 30.0f);
    EXPECT_FLOAT_EQ(look.effects.gradient.sides[engine::SurfaceGradient::Left].height, 0.25f);
}

TEST_F(EffectComponentsTest, LightDirectionIsTheReverseOfForwardWheneverEnabled) {
    auto* go = engine::GameObject::Create("Sun");
    go->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* light = go->AddComponent<CustomDirectionalLight>();
    // The component was added to an active object, so its direction has been published by now
    // without a frame being run.
    engine::Vector4 v = engine::Shader::GetGlobalVector("_CustomLightDir");
    const engine::Vector3 f = go->transform()->forward();
    EXPECT_NEAR(v.x, -f.x, 1e-5f);
    EXPECT_NEAR(v.y, -f.y, 1e-5f);
    EXPECT_NEAR(v.z, -f.z, 1e-5f);
    EXPECT_EQ(v.w, 0.0f);
    light->SetEnabled(false);
    // Turned while the light is disabled, so the new direction must come from enabling it again.
    go->transform()->SetRotation(engine::Quaternion::identity());
    light->SetEnabled(true);
    v = engine::Shader::GetGlobalVector(CustomDirectionalLight::LIGHT_DIR_SHADER_ID());
    // Without rotation forward is +z, so the reverse is -1. This read goes through the component's
    // own id and the first one through the name, so both must mean the same property.
    EXPECT_NEAR(v.z, -1.0f, 1e-5f);
}

// Adds a chest with two meshes, one of them inactive, and a highlighter aimed at the chest. The
// highlighter is configured before it goes live.
class HighlighterTest : public EffectComponentsTest {
protected:
    void SetUp() override {
        EffectComponentsTest::SetUp();
        root = engine::GameObject::Create("Chest");
        lid = MakeBox("Lid", root);
        body = MakeBox("Body", root);
        body->gameObject()->SetActive(false);
        auto* go = engine::GameObject::Create("Highlighter");
        go->SetActive(false);
        h = go->AddComponent<WorldObjectHiglighter>();
        h->target = root;
        h->blinkTime = 0.25f;
        h->blingEffectDuration = 1.0f;
        h->color = {1, 1, 0, 1};
        h->width = 0.1f;
        go->SetActive(true);
    }
    // A missing outline counts as off, since the component is not added to a mesh until its first
    // highlight.
    bool On(engine::MeshRenderer* r) const {
        auto* o = r->gameObject()->GetComponent<engine::MeshOutline>();
        return o && o->enabled();
    }
    engine::GameObject* root = nullptr;
    engine::MeshRenderer* lid = nullptr;
    engine::MeshRenderer* body = nullptr;
    WorldObjectHiglighter* h = nullptr;
};

TEST_F(HighlighterTest, BlinksInRealTimeWhilePausedAndEndsOff) {
    // Scaled time stands still at zero, so a blink that counted it would never change state.
    engine::Time::timeScale = 0.0f;
    h->Highlight(true);
    auto* outline = lid->gameObject()->GetComponent<engine::MeshOutline>();
    ASSERT_NE(outline, nullptr) << "added on first use";
    EXPECT_EQ(outline->outlineColor(), engine::Color(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(outline->outlineWidth(), 0.1f);
    EXPECT_EQ(outline->outlineMode(), engine::OutlineMode::OutlineAll);
    EXPECT_NE(body->gameObject()->GetComponent<engine::MeshOutline>(), nullptr) << "inactive meshes too";
    int onFrames = 0, offFrames = 0, changes = 0;
    // The outline is already on when Highlight returns, so this first state is not counted as a
    // change.
    bool last = On(lid);
    // 90 frames at 60 per second are 1.5 s, which runs past the effect's duration of 1 s and shows
    // that it stays off afterwards.
    for (int i = 0; i < 90; ++i) {
        Frame(1.0f / 60.0f);
        const bool now = On(lid);
        (now ? onFrames : offFrames)++;
        if (now != last) ++changes;
        last = now;
    }
    // On, off, on, off a quarter second each: the second off period reaches the full second.
    EXPECT_EQ(changes, 3);
    // Two on periods of 0.25 s are 15 frames each, 30 together. The margin of 2 allows for a
    // switch that falls a frame early or late.
    EXPECT_NEAR(onFrames, 30, 2);
    EXPECT_FALSE(On(lid));
    EXPECT_FALSE(On(body));
    // The time scale is global and would otherwise stay at zero for the tests that run after this
    // one.
    engine::Time::timeScale = 1.0f;
}

TEST_F(HighlighterTest, FalseStopsEveryHighlight) {
    // A long duration, so that the highlight does not simply run out while the test is looking.
    h->blingEffectDuration = 10.0f;
    h->Highlight(true);
    Frames(5);
    // Started while the first highlight is still running. If switching off ended just the latest
    // one, an earlier blink could turn the outline on again.
    h->Highlight(true);
    h->Highlight(false);
    EXPECT_FALSE(On(lid));
    Frames(120);
    EXPECT_FALSE(On(lid)) << "no routine is left to switch it on";
}

}  // namespace
