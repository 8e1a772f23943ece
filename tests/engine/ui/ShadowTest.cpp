#include "engine/ui/Shadow.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class ShadowTest : public UiTest {
protected:
    // A 20 x 10 image centred on the origin of its own rect, with a shadow.
    void SetUp() override {
        UiTest::SetUp();
        image = MakeImage("Image", T(MakeCanvas()), {100, 100}, {20, 10});
        shadow = image->gameObject()->AddComponent<Shadow>();
    }

    Image* image = nullptr;
    Shadow* shadow = nullptr;
};

TEST_F(ShadowTest, TheMeshBecomesATriangleListWithTheShadowUnderTheGraphic) {
    shadow->SetEffectDistance({3, -2});
    shadow->SetEffectColor({0, 0, 1, 1});
    image->Rebuild();
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 12u);  // two quads as six vertices each
    ASSERT_EQ(image->mesh().indices().size(), 12u);
    // The shadow copy comes first, so it is drawn under the untouched graphic.
    EXPECT_EQ(v[0].position, Vector3(-10 + 3, -5 - 2, 0));
    EXPECT_EQ(v[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(v[6].position, Vector3(-10, -5, 0));
    EXPECT_EQ(v[6].color, Color32(255, 255, 255, 255));
}

TEST_F(ShadowTest, WithGraphicAlphaTheShadowFadesWithTheGraphic) {
    image->SetColor({1, 1, 1, 0.5f});
    shadow->SetEffectColor({0, 0, 0, 1});
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices()[0].color.a, 128);  // 255 * 128 / 255

    shadow->SetUseGraphicAlpha(false);
    EXPECT_TRUE(image->verticesDirty());
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices()[0].color.a, 255);
}

TEST_F(ShadowTest, SwitchingTheShadowOffRebuildsThePlainMesh) {
    image->Rebuild();
    shadow->SetEnabled(false);
    EXPECT_TRUE(image->verticesDirty());
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices().size(), 4u);
}

}  // namespace
}  // namespace ui_test
