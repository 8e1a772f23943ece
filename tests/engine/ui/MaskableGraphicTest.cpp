/*
 * Checks two ways a graphic can depart from ordinary drawing: opting out of a mask above it, and
 * taking pointers without drawing. Both tests build a small canvas, run a frame and read the draw
 * list the UI system produced. The second uses a graphic that swallows requests to rebuild, and
 * counts the material ones.
 */
#include "engine/ui/MaskableGraphic.h"

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

// Builds nothing and ignores every request to rebuild: it only takes pointers.
class PointerCatcher : public Graphic {
public:
    // With no call to the base, a new colour or size never asks for a rebuild.
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override { ++materialMarks; }
    int materialMarks = 0;

protected:
    // Leaves the mesh empty if a build does run, so nothing reaches the draw list.
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

using MaskableGraphicTest = UiTest;

TEST_F(MaskableGraphicTest, AGraphicThatIsNotMaskableIsDrawnWholeUnderAMask) {
    Canvas* canvas = MakeCanvas();
    Image* window = MakeImage("Window", T(canvas), {400, 300}, {100, 100});
    window->gameObject()->AddComponent<Mask>();
    Image* clipped = MakeImage("Clipped", window->rectTransform(), {50, 50}, {300, 300});
    Image* free = MakeImage("Free", window->rectTransform(), {50, 50}, {300, 300});
    EXPECT_TRUE(clipped->maskable());
    free->SetMaskable(false);
    Frame();
    // Batches come in draw order, the parent before its children. Both children are 300 units wide
    // in a 100 unit window, so clipping would matter to either.
    const auto& batches = UISystem::drawList().batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_FALSE(batches[0].clipped);  // the window itself
    EXPECT_TRUE(batches[1].clipped);
    EXPECT_FALSE(batches[2].clipped);
}

TEST_F(MaskableGraphicTest, AGraphicWithNoMeshDrawsNothingButTakesPointers) {
    Canvas* canvas = MakeCanvas();
    auto* catcher = MakeBox("Catcher", T(canvas), {400, 300}, {100, 100})->gameObject()->AddComponent<PointerCatcher>();
    Frame();
    EXPECT_EQ(UISystem::drawList().vertices().size(), 0u);
    EXPECT_EQ(UISystem::lastFrame().graphicsDrawn, 0);
    // The hit test uses the rect, x 350..450 and y 250..350, and needs no mesh.
    EXPECT_TRUE(catcher->Raycast({400, 300}));
    EXPECT_FALSE(catcher->Raycast({100, 100}));

    uint32_t builds = catcher->rebuildCount();
    catcher->SetColor(Color::red());
    catcher->rectTransform()->SetSizeDelta({50, 50});
    Frame();
    EXPECT_EQ(catcher->rebuildCount(), builds);  // marking it dirty does nothing
    catcher->SetMaterial(nullptr);
    // The count covers the whole test, so creation, the colour and the resize must not have marked
    // the material.
    EXPECT_EQ(catcher->materialMarks, 1);
}

}  // namespace
}  // namespace ui_test
