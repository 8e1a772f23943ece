/*
 * Checks the outline effects that add shifted, recoloured copies of a graphic's triangles to its
 * mesh, with the graphic itself as the last layer so that it is drawn on top. The tests rebuild an
 * image or a text and pick out the layers by stepping through the vertices six at a time, the size
 * of one quad as a triangle list. They cover the offsets of the layers, the fade of the shadow's
 * alpha and the scaling by font size.
 */
#include "game/ui/graphics/UIOutline8.h"

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "game/ui/graphics/UIOutlineShadow.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class OutlineTest : public UiTest {
protected:
    // A 20 x 10 image: its first vertex sits at (-10, -5) in its own space.
    Image* MakeGraphic() { return MakeImage("Image", T(MakeCanvas()), {100, 100}, {20, 10}); }

    // Where the first vertex of each copy of the six-vertex quad ended up.
    static std::vector<Vector2> LayerOffsets(const Graphic& g) {
        std::vector<Vector2> out;
        const auto& v = g.mesh().vertices();
        // Adding 10 and 5 cancels the first vertex's resting place at (-10, -5), leaving the
        // layer's shift. This holds only for a graphic of 20 x 10 with a single quad.
        for (size_t i = 0; i < v.size(); i += 6) out.push_back(Vector2(v[i].position.x + 10, v[i].position.y + 5));
        return out;
    }

    static void ExpectOffsets(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
        // A failed ASSERT leaves only this helper, which is enough to keep the loop from reading
        // past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "layer " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "layer " << i;
        }
    }
};

TEST_F(OutlineTest, EightLayersSitAtTheDiagonalsAndTheSidesUnderTheUnshiftedGraphic) {
    Image* image = MakeGraphic();
    auto* outline = image->gameObject()->AddComponent<UIOutline8>();
    outline->SetEffectDistance({1, 2});
    outline->SetEffectColor(Color::red());
    image->Rebuild();
    const float s = UIOutline8::SR2;
    // The distances differ per axis to tell x from y. Diagonal layers use them unchanged, while
    // side layers shift along one axis by that axis's distance times SR2. The last entry is the
    // unshifted graphic.
    ExpectOffsets(LayerOffsets(*image), {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {0, -2 * s}, {0, 2 * s}, {-s, 0}, {s, 0},
                                         {0, 0}});
    const auto& v = image->mesh().vertices();
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
    // Eight shadow layers of six vertices fill 0 to 47, so this is the last shadow vertex and 48
    // the first of the graphic.
    EXPECT_EQ(v[47].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(v[48].color, Color32(255, 255, 255, 255));  // the graphic itself, on top
    // Nine layers of two triangles: 9 x 6 = 54 indices.
    EXPECT_EQ(image->mesh().indices().size(), 54u);
}

struct FadeCase {
    float graphicAlpha;
    bool useGraphicAlpha;
    uint8_t shadowAlpha;
};

class OutlineFade : public OutlineTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(OutlineFade, TheShadowFollowsTheFifthPowerOfTheGraphicsAlpha) {
    const FadeCase& c = GetParam();
    Image* image = MakeGraphic();
    image->SetColor({1, 1, 1, c.graphicAlpha});
    auto* outline = image->gameObject()->AddComponent<UIOutline8>();
    // The effect colour is opaque, so the alpha read below comes from the fade alone; with
    // useGraphicAlpha off it stays at 255.
    outline->SetEffectColor({0, 0, 0, 1});
    outline->SetUseGraphicAlpha(c.useGraphicAlpha);
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices()[0].color.a, c.shadowAlpha);
}

INSTANTIATE_TEST_SUITE_P(Alphas, OutlineFade,
                         ::testing::Values(FadeCase{1.0f, true, 255},
                                           // 128 / 255 to the fifth is 3.2 %: 8 of 255, where a linear fade gives 128.
                                           FadeCase{0.5f, true, 8}, FadeCase{0.5f, false, 255},
                                           FadeCase{0.0f, true, 0}));

TEST_F(OutlineTest, TheEffectColoursAlphaScalesTheFadedShadow) {
    Image* image = MakeGraphic();
    image->SetColor({1, 1, 1, 0.8f});  // 204: 255 x 0.8^5 = 83.56
    auto* outline = image->gameObject()->AddComponent<UIOutline8>();
    outline->SetEffectColor({0, 0, 0, 0.5f});  // 128
    image->Rebuild();
    // Both steps round down: 83.56 becomes 83, and 83 x 128 / 255 in whole numbers is 41.
    EXPECT_EQ(image->mesh().vertices()[0].color.a, 83 * 128 / 255);
}

TEST_F(OutlineTest, TwoOutlinesSharingTheScratchListEachKeepTheirOwnMesh) {
    Image* a = MakeGraphic();
    Image* b = MakeImage("B", a->transform()->parent(), {300, 100}, {20, 10});
    a->gameObject()->AddComponent<UIOutline8>()->SetEffectDistance({1, 1});
    b->gameObject()->AddComponent<UIOutline8>()->SetEffectDistance({3, 3});
    // Both are rebuilt before either mesh is read. If a's mesh still depended on storage that b's
    // build reuses, its first layer would read 3 instead of 1.
    a->Rebuild();
    b->Rebuild();
    EXPECT_NEAR(LayerOffsets(*a)[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(LayerOffsets(*b)[0].x, 3.0f, 1e-5f);
    EXPECT_EQ(a->mesh().vertices().size(), 54u);
}

struct OutlineShadowCase {
    bool absolute;
    // The expected shifts in x and y and the expected shadow offset, after any scaling.
    float x, y, o;
};

class OutlineShadowLayers : public OutlineTest, public ::testing::WithParamInterface<OutlineShadowCase> {};

TEST_P(OutlineShadowLayers, SixLayersScaledByTheFontSizeUnlessAbsolute) {
    const OutlineShadowCase& c = GetParam();
    std::unique_ptr<Font> font = Font::CreateBoxFont();
    auto* text = MakeBox("Label", T(MakeCanvas()), {400, 300}, {200, 100})->gameObject()->AddComponent<Text>();
    text->SetFont(font.get());
    text->SetFontSize(40);
    text->SetText("A");
    auto* shadow = text->gameObject()->AddComponent<UIOutlineShadow>();
    shadow->SetEffectDistance({2, 2});
    shadow->shadowOffset = -3;
    shadow->textAbsoluteValues = c.absolute;
    // shadowOffset and textAbsoluteValues are assigned directly, so the text is marked dirty
    // before it is rebuilt.
    text->SetVerticesDirty();
    text->Rebuild();
    const auto& v = text->mesh().vertices();
    // One glyph of six vertices in six shadow layers plus the text itself: 7 x 6 = 42. The
    // unshifted glyph therefore starts at vertex 36.
    ASSERT_EQ(v.size(), 42u);
    Vector3 glyph = v[36].position;
    // Four layers sit at the diagonals. The last two repeat the lower pair moved by the shadow
    // offset: with o = -1.2 and y = 0.8 they end up 2 units below the glyph.
    std::vector<Vector2> expected = {{c.x, c.y},  {c.x, -c.y},       {-c.x, c.y},
                                     {-c.x, -c.y}, {c.x, c.o - c.y}, {-c.x, c.o - c.y}};
    for (size_t layer = 0; layer < expected.size(); ++layer) {
        EXPECT_NEAR(v[layer * 6].position.x - glyph.x, expected[layer].x, 1e-4f) << layer;
        EXPECT_NEAR(v[layer * 6].position.y - glyph.y, expected[layer].y, 1e-4f) << layer;
    }
}

// At font size 40 the factor is 0.4: distance 2 becomes 0.8 and offset -3 becomes -1.2. In
// absolute mode both stay as set.
INSTANTIATE_TEST_SUITE_P(Scales, OutlineShadowLayers,
                         ::testing::Values(OutlineShadowCase{false, 0.8f, 0.8f, -1.2f},
                                           OutlineShadowCase{true, 2.0f, 2.0f, -3.0f}));

}  // namespace
}  // namespace ui_test
