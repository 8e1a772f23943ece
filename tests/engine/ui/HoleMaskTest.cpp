#include "engine/ui/HoleMask.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class HoleMaskTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 200 x 200 cover centred at (400, 300) with a 100 x 100 hole in its middle.
        cover = MakeBox("Cover", T(MakeCanvas()), {400, 300}, {200, 200});
        hole = cover->gameObject()->AddComponent<HoleMask>();
        hole->SetHoleRect(Rect(-50, -50, 100, 100));
        // The sprite's left half is opaque (open), its right half clear (covered).
        sprite.Fill({0, 0, 0, 0});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x) sprite.SetPixel(x, y, {255, 255, 255, 255});
    }

    RectTransform* cover = nullptr;
    HoleMask* hole = nullptr;
    Texture sprite{4, 4};
};

TEST_F(HoleMaskTest, ASpriteShapedHoleLetsPointersThroughOnlyWhereTheSpriteIsOpaque) {
    EXPECT_FALSE(hole->Raycast({375, 300}));  // a rect hole: open everywhere inside
    EXPECT_FALSE(hole->Raycast({425, 300}));
    hole->SetHoleSprite(&sprite);
    EXPECT_FALSE(hole->Raycast({375, 300}));  // over the opaque half
    EXPECT_TRUE(hole->Raycast({425, 300}));   // over the clear half: covered
    EXPECT_TRUE(hole->Raycast({320, 300}));   // outside the hole
}

TEST_F(HoleMaskTest, TheHoleIsDrawnWithTheSpritesAlphaTurnedOver) {
    hole->SetHoleSprite(&sprite);
    hole->Rebuild();
    const Texture* cutout = hole->mainTexture();
    ASSERT_NE(cutout, nullptr);
    ASSERT_EQ(cutout->width(), 6);
    EXPECT_EQ(cutout->GetPixel(0, 0).a, 255);  // the frame the cover samples
    EXPECT_EQ(cutout->GetPixel(1, 1).a, 0);    // the sprite's opaque texel: open
    EXPECT_EQ(cutout->GetPixel(4, 1).a, 255);  // its clear texel: covered
    // The hole's own quad, which spans the cutout's inside, then four cover quads on its frame.
    const auto& v = hole->mesh().vertices();
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(v[0].position, Vector3(-50, -50, 0));
    EXPECT_FLOAT_EQ(v[0].uv0.x, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(v[2].uv0.y, 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(v[4].uv0.x, 0.5f / 6.0f);
}

TEST_F(HoleMaskTest, ChangingTheSpritesPixelsRebuildsTheCutout) {
    hole->SetHoleSprite(&sprite);
    hole->Rebuild();
    sprite.SetPixel(3, 0, {255, 255, 255, 255});
    sprite.MarkChanged();
    hole->PrepareForRebuild();
    ASSERT_TRUE(hole->verticesDirty());
    hole->Rebuild();
    EXPECT_EQ(hole->mainTexture()->GetPixel(4, 1).a, 0);

    hole->SetHoleSprite(nullptr);
    hole->Rebuild();
    EXPECT_EQ(hole->mainTexture(), nullptr);
    EXPECT_EQ(hole->mesh().vertices().size(), 16u);
}

}  // namespace
}  // namespace ui_test
