/*
 * Checks that a NonDrawingGraphic adds no vertices to the frame's draw list yet still takes
 * pointer events, so that a click reaches another component on the same object.
 */
#include "game/ui/graphics/NonDrawingGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

using NonDrawingGraphicTest = UiTest;

TEST_F(NonDrawingGraphicTest, ItDrawsNothingButAButtonOnItStillGetsTheClick) {
    EventSystem* events = MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    RectTransform* area = MakeBox("Area", T(canvas), {400, 300}, {100, 100});
    auto* graphic = area->gameObject()->AddComponent<NonDrawingGraphic>();
    auto* recorder = area->gameObject()->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(UISystem::drawList().vertices().empty());
    // A press and a release at the box's centre, on the same pointer, make up the click.
    events->ProcessPointer(0, PointerPhase::Began, {400, 300});
    events->ProcessPointer(0, PointerPhase::Ended, {400, 300});
    EXPECT_NE(std::find(recorder->events.begin(), recorder->events.end(), "click"), recorder->events.end());

    // The count is read after the first frame, so only a rebuild caused by the colour change could
    // raise it.
    uint32_t builds = graphic->rebuildCount();
    graphic->SetColor(Color::red());
    Frame();
    EXPECT_EQ(graphic->rebuildCount(), builds);
    EXPECT_FALSE(graphic->verticesDirty());
}

}  // namespace
}  // namespace ui_test
