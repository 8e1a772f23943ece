/*
 * Checks a canvas from two sides: a small menu built from JSON, and a canvas nested in another.
 * The menu goes through SceneLoader into the active scene, then its world rects and component
 * values are compared with the data and a press is sent through an event system to its button. The
 * nesting test looks at which canvases count as roots.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

using CanvasTest = UiTest;

// Play hangs from the canvas's lower right corner, and Label stretches over Play with 10 units
// less each way. The label is no raycast target, so a press on it falls to the image behind.
const char* kMenu = R"({
  "name": "Menu",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 2},
    {"type": "GraphicRaycaster"}
  ],
  "children": [{
    "name": "Play",
    "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-20, 30], "sizeDelta": [160, 60]},
      {"type": "Image", "color": [0, 0, 1, 1]},
      {"type": "Button"}
    ],
    "children": [{
      "name": "Label",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]},
        {"type": "Text", "text": "Play", "fontSize": 20, "alignment": 4, "raycastTarget": false}
      ]
    }]
  }]
})";

TEST_F(CanvasTest, AScenePlacesItsWidgetsFromTheirData) {
    std::vector<std::string> errors;
    GameObject* menu = SceneLoader::BuildObject(Json::parse(kMenu), World::Get().activeScene(), "menu.json", &errors);
    ASSERT_NE(menu, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    World::Get().RefreshActivation(menu);

    auto* canvas = menu->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 2);
    auto* play = dynamic_cast<RectTransform*>(menu->transform()->Find("Play"));
    ASSERT_NE(play, nullptr);
    // On a canvas 800 wide, the pivot lies at (800 - 20, 30) and is the lower right corner, so x
    // starts at 780 - 160 = 620.
    EXPECT_EQ(play->worldRect(), Rect(620, 30, 160, 60));
    auto* label = play->Find("Label")->gameObject()->GetComponent<Text>();
    // 160 x 60 less 10 each way is 150 x 50, centred in Play: 620 + 5 and 30 + 5.
    EXPECT_EQ(label->rectTransform()->worldRect(), Rect(625, 35, 150, 50));
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(play->gameObject()->GetComponent<Image>()->color(), Color::blue());

    auto* events = MakeEventSystem();
    int clicks = 0;
    play->gameObject()->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    // (700, 60) is the middle of Play and lies on the label too.
    events->ProcessPointer(0, PointerPhase::Began, {700, 60});
    events->ProcessPointer(0, PointerPhase::Ended, {700, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, ANestedCanvasIsPartOfItsRoot) {
    Canvas* root = MakeCanvas(0, "Root");
    Canvas* nested = MakeCanvas(9, "Nested");
    nested->transform()->SetParent(T(root), false);
    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    // Only the root is listed, although the nested canvas has the higher sorting order.
    EXPECT_EQ(UISystem::SortedRootCanvases(), (std::vector<Canvas*>{root}));
}

}  // namespace
}  // namespace ui_test
