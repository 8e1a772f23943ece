/*
 * Checks the whole interface pass: Frame updates layout, rebuilds dirty meshes and fills one draw
 * list, which the tests read back as vertices, batches and per-frame counters. Canvases are placed
 * with y upwards from the bottom left, while the draw list uses pixels with y downwards from the
 * top left. Two small mesh modifiers make the order of modification visible. The last fixture
 * opens a real renderer and reads pixels instead of lists.
 */
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/RenderSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

// Paints every vertex built so far.
class Recolor : public UIBehaviour, public IMeshModifier {
public:
    // Reads each vertex before writing it back, so only the colour changes. The count is what
    // exists when this modifier runs, so quads added by later modifiers keep their own colours.
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.color = {255, 0, 0, 255};
            vh.SetUIVertex(v, i);
        }
    }
};

// Adds a small quad in the rect's corner.
class AddCornerQuad : public UIBehaviour, public IMeshModifier {
public:
    void ModifyMesh(VertexHelper& vh) override { vh.AddRectQuad({0, 0}, {5, 5}, {0, 255, 0, 255}, {0, 0}, {1, 1}); }
};

using UISystemTest = UiTest;

// Guards the idle cost of the interface: with nothing changed, a frame may draw but must not
// rebuild meshes, lay out roots or reallocate the vertex buffer.
TEST_F(UISystemTest, ASteadyFrameRebuildsNothingAndDrawsTheSame) {
    Canvas* canvas = MakeCanvas();
    MakeImage("A", T(canvas), {100, 100}, {50, 50});
    auto* text = MakeBox("Label", T(canvas), {400, 300}, {200, 50})->gameObject()->AddComponent<Text>();
    text->SetText("Score 10");
    Frame();
    EXPECT_GE(UISystem::lastFrame().meshesRebuilt, 2);
    // Taken before the second Frame, since that frame refills the same list. The raw pointer is
    // only compared later, not read through.
    size_t vertices = UISystem::drawList().vertices().size();
    const DrawVertex* storage = UISystem::drawList().vertices().data();

    Frame();
    EXPECT_EQ(UISystem::lastFrame().meshesRebuilt, 0);
    EXPECT_EQ(UISystem::lastFrame().layoutRoots, 0);
    EXPECT_EQ(UISystem::lastFrame().graphicsDrawn, 2);
    EXPECT_EQ(UISystem::drawList().vertices().size(), vertices);
    EXPECT_EQ(UISystem::drawList().vertices().data(), storage);  // the same buffer, not a new one
}

TEST_F(UISystemTest, WidgetsAreDrawnInScreenPixelsFromTheTopLeft) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("A", T(canvas), {100, 100}, {50, 50});
    image->SetColor(Color::blue());
    Frame();
    const auto& v = UISystem::drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Bottom-left at (75, 75) on a screen 600 tall is (75, 525) from the top.
    EXPECT_EQ(v[0].position, Vector2(75, 525));
    // The opposite corner, (125, 125) from the bottom, is 600 - 125 = 475 from the top.
    EXPECT_EQ(v[2].position, Vector2(125, 475));
    EXPECT_EQ(v[0].color, Color::blue());
    EXPECT_EQ(UISystem::drawList().indices().size(), 6u);
}

// The canvas with the higher order is created first, so creation order alone would give the wrong
// result. Each image has four vertices, which puts the second canvas at index 4.
TEST_F(UISystemTest, CanvasesDrawLowestSortingOrderFirst) {
    Canvas* top = MakeCanvas(3, "Top");
    Canvas* bottom = MakeCanvas(-2, "Bottom");
    MakeImage("OnTop", T(top), {100, 100}, {10, 10})->SetColor(Color::red());
    MakeImage("OnBottom", T(bottom), {100, 100}, {10, 10})->SetColor(Color::green());
    Frame();
    const auto& v = UISystem::drawList().vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, Color::green());
    EXPECT_EQ(v[4].color, Color::red());
}

TEST_F(UISystemTest, AMaskClipsItsChildrenAndMayHideItsOwnGraphic) {
    Canvas* canvas = MakeCanvas();
    Image* window = MakeImage("Window", T(canvas), {400, 300}, {100, 100});
    auto* mask = window->gameObject()->AddComponent<Mask>();
    MakeImage("Content", window->rectTransform(), {50, 50}, {300, 300});
    Frame();
    const auto& batches = UISystem::drawList().batches();
    // Clipping splits the batch: the window's own graphic is drawn unclipped and its child is
    // clipped to the window's rect. That rect is 100 x 100 around (400, 300), so it starts at
    // (350, 250).
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_FALSE(batches[0].clipped);
    EXPECT_TRUE(batches[1].clipped);
    EXPECT_EQ(batches[1].clip, Rect(350, 250, 100, 100));

    mask->SetShowMaskGraphic(false);
    Frame();
    // Only the child's four vertices remain, and they are still clipped, so hiding the mask's
    // graphic does not turn the mask off.
    EXPECT_EQ(UISystem::drawList().vertices().size(), 4u);
    EXPECT_TRUE(UISystem::drawList().batches().back().clipped);
}

TEST_F(UISystemTest, ImagesWithTheSameTextureShareABatch) {
    Texture atlas(8, 8);
    Canvas* canvas = MakeCanvas();
    MakeImage("A", T(canvas), {100, 100}, {10, 10})->SetSprite(&atlas);
    MakeImage("B", T(canvas), {200, 100}, {10, 10})->SetSprite(&atlas);
    MakeImage("C", T(canvas), {300, 100}, {10, 10});
    Frame();
    const auto& batches = UISystem::drawList().batches();
    // A and B join into one batch of two quads, 12 indices. C has no sprite, so its null texture
    // starts a second batch.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, &atlas);
    EXPECT_EQ(batches[0].indexCount, 12u);
    EXPECT_EQ(batches[1].texture, nullptr);
    // The atlas is a local and is destroyed when the test body ends, before TearDown runs.
    // Resetting here removes the images that point at it while it still exists.
    World::Reset();  // before the texture goes
}

// On a the recolour runs first and misses the quad added after it; on b the quad is added first
// and is recoloured too. Vertices 0 to 3 are the image and 4 to 7 the added quad.
TEST_F(UISystemTest, MeshModifiersRunInComponentOrder) {
    Canvas* canvas = MakeCanvas();
    Image* a = MakeImage("A", T(canvas), {100, 100}, {10, 10});
    a->gameObject()->AddComponent<Recolor>();
    a->gameObject()->AddComponent<AddCornerQuad>();
    Image* b = MakeImage("B", T(canvas), {200, 100}, {10, 10});
    b->gameObject()->AddComponent<AddCornerQuad>();
    b->gameObject()->AddComponent<Recolor>();
    Frame();

    ASSERT_EQ(a->mesh().currentVertCount(), 8);
    EXPECT_EQ(a->mesh().vertices()[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(a->mesh().vertices()[4].color, Color32(0, 255, 0, 255));  // added after the recolour
    ASSERT_EQ(b->mesh().currentVertCount(), 8);
    EXPECT_EQ(b->mesh().vertices()[4].color, Color32(255, 0, 0, 255));

    a->GetComponent<Recolor>()->SetEnabled(false);
    // Recolor has no code to mark its graphic when it is switched off, so the test asks for the
    // rebuild itself.
    a->SetVerticesDirty();
    Frame();
    EXPECT_EQ(a->mesh().vertices()[0].color, Color32(255, 255, 255, 255));
}

TEST_F(UISystemTest, ARootCanvasFollowsTheScreenSize) {
    Canvas* canvas = MakeCanvas();
    // Anchored to all four sides with no extra size, the panel always matches its canvas, so its
    // far corner shows that the new size reached the children too.
    RectTransform* panel = MakeRect("Panel", T(canvas), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Screen::SetResolution(1080, 1920);
    Frame();
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(panel->worldRect().max(), Vector2(1080, 1920));
}

TEST_F(UISystemTest, ADebugLabelShowsForOneFrame) {
    DebugGui::Label({10, 10, 200, 30}, "fps 60");
    EXPECT_EQ(DebugGui::pendingCount(), 1u);
    Frame();
    const auto& first = UISystem::drawList();
    ASSERT_GE(first.batches().size(), 2u);  // its box, then its text
    // Four vertices for the box and four for each of the five drawn characters of "fps 60"; the
    // space has none.
    EXPECT_EQ(first.vertices().size(), 4u + 4u * 5u);
    EXPECT_EQ(first.vertices()[0].position, Vector2(10, 10));
    // The label was not requested again, so nothing is left to draw. Code that wants a lasting
    // label has to call Label every frame.
    Frame();
    EXPECT_TRUE(UISystem::drawList().vertices().empty());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Starts the renderer after the base fixture and shuts it down before the base is torn down. If
// Initialize fails, the ASSERT makes gtest skip the test body, but TearDown still runs.
class UISystemOnScreen : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(RenderSystem::Get().Initialize({200, 300, true, "ui", false}));
    }
    void TearDown() override {
        RenderSystem::Get().Shutdown();
        UiTest::TearDown();
    }
};

TEST_F(UISystemOnScreen, TheRendererDrawsTheCanvasesOverTheCameras) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Panel", T(canvas), {100, 150}, {100, 100})->SetColor(Color::blue());
    auto* label = MakeBox("Label", T(canvas), {100, 150}, {100, 100})->gameObject()->AddComponent<Text>();
    label->SetText("IIIII");
    label->SetFontSize(40);
    label->SetAlignment(TextAnchor::MiddleCenter);
    Frame();
    // Saves an image for viewing only when the variable is set; the checks below do not depend on
    // it.
    if (const char* path = std::getenv("KNIFE_UI_SCREENSHOT")) RenderSystem::Get().SaveScreenshot(path);

    // The panel covers x 50..150 and y 100..200, so this point lies 5 pixels inside its corner.
    // The panel is centred vertically, which makes the check hold whichever way y is counted.
    Color32 corner = RenderSystem::Get().ReadPixel(55, 105);  // inside the panel, away from the text
    EXPECT_EQ(corner.b, 255);
    EXPECT_LT(corner.r, 10);
    int white = 0;
    for (int x = 60; x < 140; ++x) {
        Color32 p = RenderSystem::Get().ReadPixel(x, 150);
        // The blue panel has no red or green, so a pixel high in both must come from the text. The
        // scan follows the middle row, where the centred letters are.
        white += p.r > 200 && p.g > 200;
    }
    EXPECT_GT(white, 5);  // the glyphs cross the middle row
}

}  // namespace
}  // namespace ui_test
