// TextMeshLayout: world text laid out with the interface font, at the mesh's line height and anchor.
#include "engine/ui/TextMeshLayout.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Works on world-space labels that get their layout from TextMeshLayout, which is installed before
// the first TextMesh is created. The shared label stands at z = 10, and the tests read its bounds
// or draw it through a camera.
class TextMeshLayoutTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        TextMeshLayout::Install();
        text = GameObject::Create("Label")->AddComponent<TextMesh>();
        text->transform()->SetPosition({0, 0, 10});
    }
    TextMesh* text = nullptr;
};

TEST_F(TextMeshLayoutTest, ANumberIsCentredAndAsTallAsItsLine) {
    text->SetText("12");
    text->SetCharacterSize(2.0f);  // a line 2 units tall
    const Bounds b = text->bounds();
    EXPECT_GT(b.size().x, 0.5f);
    EXPECT_GT(b.size().y, 0.8f);
    // The bounds cover the glyphs rather than the whole line, so they may be shorter than the line
    // but not taller.
    EXPECT_LE(b.size().y, text->lineHeight() + 1e-3f);
    EXPECT_NEAR(b.center.x, 0.0f, 0.1f) << "middle-centre anchor";
    EXPECT_NEAR(b.center.y, 0.0f, 0.5f);
    // Moving the anchor to the lower left must shift the block right and up from the origin, with
    // small tolerances for bearings and descenders.
    text->SetAnchor(TextAnchor::LowerLeft);
    EXPECT_GE(text->bounds().min().x, -0.05f);
    EXPECT_GE(text->bounds().min().y, -0.6f) << "only descenders go below the block";
}

TEST_F(TextMeshLayoutTest, LinesStackDownwardsAndEveryGlyphIsDrawn) {
    text->SetText("1\n2");
    // Measured from a separate label so that text keeps its two lines. The 1.5 factor below leaves
    // room for glyph bounds being shorter than a full line.
    const float oneLine = [&] {
        TextMesh* single = GameObject::Create("Single")->AddComponent<TextMesh>();
        single->SetText("1");
        return single->bounds().size().y;
    }();
    EXPECT_GT(text->bounds().size().y, oneLine * 1.5f);
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    DrawList list;
    RenderPipeline::Get().DrawCamera(*camera, list);
    size_t triangles = 0;
    // Each triangle uses three indices. Batches marked replace are left out of the count.
    for (const auto& batch : list.batches())
        if (!batch.replace) triangles += batch.indexCount / 3;
    EXPECT_EQ(triangles, 4u) << "two glyphs, two triangles each";
}

}  // namespace
}  // namespace engine
