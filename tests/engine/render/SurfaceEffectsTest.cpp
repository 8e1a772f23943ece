// The toon look's shader values reach what is drawn: tints, overlay, six-sided gradient, the
// custom light direction, toon bands and the trail's coloured side.
#include "engine/render/SurfaceEffects.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Compares channel by channel with a small tolerance, since the colours come out of floating-point
// blends.
void ExpectColorNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

class SurfaceEffectsDraw : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera({0, 0, 0});
        // Mid grey leaves room both ways, so a tint that darkens and one that brightens can each
        // be measured.
        box = MakeBox({0, 0, 10}, {0.5f, 0.5f, 0.5f, 1.0f});
    }
    // Draws one renderer for the fixture's camera without running a frame, so the tests can judge
    // every vertex in the list as that renderer's. Begin has to come before Draw because it sets
    // the camera, and End moves the result into the list.
    DrawList Draw(Renderer& r) {
        RenderContext context;
        context.Begin(*camera);
        r.Draw(context);
        DrawList list;
        context.End(list);
        return list;
    }
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

struct TintCase {
    const char* name;
    Color mult, add, expected;
};

TEST_F(SurfaceEffectsDraw, MultiplyAndAddTintsWeighByTheirAlpha) {
    // The multiply tint is faded from white by its alpha: black at 0.5 becomes a factor of 0.5, so
    // 0.5 turns into 0.25. The add tint is scaled by its alpha and added: 0.5 + 1 * 0.5 = 1. The
    // last case fixes the order, multiply first: green goes to 0 and then up to 1, where adding
    // first would end at 0.
    const TintCase cases[] = {
        {"none", {0, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}},
        {"full red multiply", {1, 0, 0, 1}, {0, 0, 0, 0}, {0.5f, 0, 0, 1}},
        {"half multiply", {0, 0, 0, 0.5f}, {0, 0, 0, 0}, {0.25f, 0.25f, 0.25f, 1}},
        {"half blue add", {0, 0, 0, 0}, {0, 0, 1, 0.5f}, {0.5f, 0.5f, 1.0f, 1}},
        {"both", {1, 0, 0, 1}, {0, 1, 0, 1}, {0.5f, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block on each pass replaces the whole of the previous one, so no tint lingers from
        // the case before.
        MaterialPropertyBlock block;
        block.SetColor(SurfaceEffects::MultColorId(), c.mult);
        block.SetColor(SurfaceEffects::AddColorId(), c.add);
        box->SetPropertyBlock(block);
        ExpectColorNear(box->ResolveLook().color, c.expected);
    }
}

TEST_F(SurfaceEffectsDraw, OverlayCoversTheLitColourByItsAlpha) {
    // Without lighting the vertex colour is the pure blend. At alpha 0.5, red goes from 0.5
    // halfway to 1, giving 0.75, while green and blue go halfway to 0, giving 0.25.
    box->sharedMaterial()->SetShader("Unlit");
    const struct {
        float alpha;
        Color expected;
    } cases[] = {{0.0f, {0.5f, 0.5f, 0.5f, 1}}, {0.5f, {0.75f, 0.25f, 0.25f, 1}}, {1.0f, {1, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        MaterialPropertyBlock block;
        block.SetColor(SurfaceEffects::OverlayColorId(), {1, 0, 0, c.alpha});
        box->SetPropertyBlock(block);
        const DrawList list = Draw(*box);
        // The loop below would pass on an empty list without checking anything.
        ASSERT_FALSE(list.vertices().empty());
        for (const auto& v : list.vertices()) ExpectColorNear(v.color, c.expected);
    }
}

TEST(SurfaceGradient, SideOfTheDominantAxis) {
    const struct {
        Vector3 normal;
        SurfaceGradient::Side side;
    } cases[] = {
        {{0, 0, -1}, SurfaceGradient::Front}, {{0, 0, 1}, SurfaceGradient::Back},  {{1, 0.2f, 0}, SurfaceGradient::Right},
        {{-1, 0, 0.5f}, SurfaceGradient::Left}, {{0, 2, 1}, SurfaceGradient::Top}, {{0.1f, -1, 0}, SurfaceGradient::Down},
    };
    // The component with the largest absolute value picks the axis and its sign picks the side, so
    // {-1, 0, 0.5} is Left. The normal need not have unit length, as {0, 2, 1} shows.
    for (const auto& c : cases) EXPECT_EQ(SurfaceGradient::SideOf(c.normal), c.side) << c.normal.x << c.normal.y << c.normal.z;
}

TEST(SurfaceGradient, RunsFromColourOneToColourTwoAcrossTheSide) {
    SurfaceGradient g;
    g.enabled = true;
    // At power 0 the incoming colour drops out, so the grey passed in the loop must leave no trace
    // in the result.
    g.power = 0.0f;
    GradientSide& front = g.sides[SurfaceGradient::Front];
    front.color1 = {1, 0, 0, 1};
    front.color2 = {0, 0, 1, 1};
    // The box runs from -1 to 1 on each axis, so a point's place along the front side is (y + 1) /
    // 2 when nothing is turned.
    const Bounds box({0, 0, 0}, {2, 2, 2});
    const Vector3 n{0, 0, -1};
    const struct {
        const char* name;
        float rotation, height;
        Vector3 point;
        Color expected;
    } cases[] = {
        {"bottom", 0, 1, {0, -1, -1}, {1, 0, 0, 1}},
        {"top", 0, 1, {0, 1, -1}, {0, 0, 1, 1}},
        {"middle", 0, 1, {0, 0, -1}, {0.5f, 0, 0.5f, 1}},
        {"turned over", 180, 1, {0, 1, -1}, {1, 0, 0, 1}},
        {"quarter turn reads x", 90, 1, {1, -1, -1}, {0, 0, 1, 1}},
        {"short height saturates", 0, 0.5f, {0, 0, -1}, {0, 0, 1, 1}},
        {"zero height is a hard edge", 0, 0, {0, -0.2f, -1}, {1, 0, 0, 1}},
    };
    // The place is divided by the height and held to 0..1: the middle, 0.5, over a height of 0.5
    // gives 1, the second colour in full. A turn of 180 reads the side from the other end, and 90
    // reads x in place of y. With zero height a point at 0.4 still gets the first colour whole,
    // neither a blend nor the result of dividing by zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        front.rotation = c.rotation;
        front.height = c.height;
        ExpectColorNear(g.Shade({0.2f, 0.2f, 0.2f, 1}, c.point, n, box), c.expected);
    }
    // The loop leaves the height at 0, so both settings are put back before the power is tested.
    front.rotation = 0;
    front.height = 1;
    // At power 1 the incoming colour multiplies the gradient: blue 0.5 times 1 gives 0.5, while
    // red and green meet a 0. Alpha comes from the incoming colour, hence 0.25.
    g.power = 1.0f;
    ExpectColorNear(g.Shade({0.5f, 1, 1, 0.25f}, {0, 1, -1}, n, box), {0, 0, 1, 0.25f});
    ExpectColorNear(g.Shade({0.5f, 1, 0.5f, 1}, {0, 1, -1}, n, box), {0, 0, 0.5f, 1});
}

TEST_F(SurfaceEffectsDraw, GradientPropertiesColourTheBoxByHeight) {
    box->sharedMaterial()->SetShader("Unlit");
    MaterialPropertyBlock block;
    // Takes the box's own grey out, so what is left comes from the two gradient colours.
    block.SetFloat("_MainTexturePower", 0.0f);
    block.SetColor("_Color1_F", {1, 0, 0, 1});
    block.SetColor("_Color2_F", {0, 1, 0, 1});
    box->SetPropertyBlock(block);
    const DrawList list = Draw(*box);
    std::set<std::pair<float, float>> seen;
    for (const auto& v : list.vertices()) seen.insert({v.color.r, v.color.g});
    // The face towards the camera is all the camera sees: red at the bottom, green at the top.
    EXPECT_TRUE(seen.count({1.0f, 0.0f}));
    EXPECT_TRUE(seen.count({0.0f, 1.0f}));
    // A straight blend from red to green keeps the sum of the two at 1, so any other colour mixed
    // in would break this.
    for (const auto& v : list.vertices()) EXPECT_GT(v.color.r + v.color.g, 0.99f) << "only the gradient shows";
    // Screen y grows downwards: every red vertex lies below every green one.
    float lowestGreen = -1e9f;
    // The largest y among the pure green vertices is the lowest of them on screen.
    for (const auto& v : list.vertices())
        if (v.color.g == 1.0f) lowestGreen = std::max(lowestGreen, v.position.y);
    for (const auto& v : list.vertices()) {
        if (v.color.r == 1.0f) {
            EXPECT_GT(v.position.y, lowestGreen);
        }
    }
}

TEST_F(SurfaceEffectsDraw, CustomLightDirectionPointsTowardsTheLight) {
    Shader::SetGlobalVector("_LightDirection", {0, 0, 1, 0});
    EXPECT_EQ(Lighting::Current().direction, Vector3(0, 0, 1));
    // This vector points at the light while _LightDirection says where the light travels, so it is
    // negated. It also wins while both are set.
    Shader::SetGlobalVector("_CustomLightDir", {0, 1, 0, 0});
    EXPECT_EQ(Lighting::Current().direction, Vector3(0, -1, 0)) << "the light travels away from where it is";
    const Lighting light = Lighting::Current();
    const Color base{1, 1, 1, 1};
    EXPECT_GT(light.Shade(base, {0, 1, 0}).r, light.Shade(base, {0, 0, -1}).r) << "the top faces the light now";
    // A zero vector has no direction, and normalising it would divide by zero and spread NaN
    // through the shading. A usable unit direction must come back instead.
    Shader::SetGlobalVector("_CustomLightDir", {0, 0, 0, 0});
    const Vector3 d = Lighting::Current().direction;
    EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y) || std::isnan(d.z));
    EXPECT_NEAR(d.magnitude(), 1.0f, 1e-5f);
}

TEST_F(SurfaceEffectsDraw, ToonShadingHasTwoBands) {
    Shader::SetGlobalVector("_CustomLightDir", {0, 1, 0, 0});
    const Lighting light = Lighting::Current();
    const Color base{1, 1, 1, 1};
    std::set<float> bands;
    // The set counts distinct values exactly. Six slopes under smooth shading would give more than
    // two, so each band has to be one flat value with no ramp between them.
    for (float y : {1.0f, 0.7f, 0.2f, 0.01f, -0.3f, -1.0f}) bands.insert(light.ShadeToon(base, {0.3f, y, -0.5f}).r);
    EXPECT_EQ(bands.size(), 2u);
    box->sharedMaterial()->SetShader("Toon");
    EXPECT_TRUE(box->ResolveLook().toon);
    EXPECT_TRUE(box->ResolveLook().lit);
}

// The alpha of the strip's two edges, by v of their texture coordinate (mesh v = 0 is the draw
// list's v = 1: draw lists start at the texture's top).
std::pair<float, float> EdgeAlphas(const DrawList& list) {
    // A value of -1 marks an edge without vertices, which matches none of the expected alphas.
    float low = -1.0f, high = -1.0f;
    // The conditional chooses which variable is assigned, so the last vertex on each edge decides.
    // That is enough only while alpha is the same all along an edge.
    for (const auto& v : list.vertices()) (v.uv.y > 0.5f ? low : high) = v.color.a;
    return {low, high};
}

TEST_F(SurfaceEffectsDraw, TrailDirectionPicksTheColouredEdge) {
    auto* go = GameObject::Create("Trail");
    go->transform()->SetPosition({0, 0, 10});
    auto* trail = go->AddComponent<TrailRenderer>();
    // Opaque white at both ends means that an alpha of 0 further down can only come from the
    // direction.
    trail->SetStartColor({1, 1, 1, 1});
    trail->SetEndColor({1, 1, 1, 1});
    Frame();
    // The trail is built from movement between frames: it needs at least two positions before
    // there is a strip to draw.
    go->transform()->SetPosition({1, 0, 10});
    Frame();
    go->transform()->SetPosition({2, 0, 10});
    Frame();
    ASSERT_GE(trail->positionCount(), 2);
    const struct {
        float direction;
        std::pair<float, float> alphas;
    } cases[] = {{0.0f, {1, 1}}, {3.5f, {0, 1}}, {-720.0f, {1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        MaterialPropertyBlock block;
        block.SetFloat(SurfaceEffects::DirectionId(), c.direction);
        trail->SetPropertyBlock(block);
        EXPECT_EQ(EdgeAlphas(Draw(*trail)), c.alphas);
    }
}

}  // namespace
}  // namespace engine
