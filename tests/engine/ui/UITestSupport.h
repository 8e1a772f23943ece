/*
 * Gives each test a fixed 800 by 600 screen at 160 dpi and builds the objects it needs from short
 * calls. The rect builders stack: an image is a box with an Image added, and a box is a rect
 * pinned to one corner of its parent. The recorders push one word per event, so a test can compare
 * a whole sequence with a single vector.
 */
#pragma once
// Small builders for canvas tests: a screen of known size, canvases, rects and
// widgets, and a component that records the pointer events it receives.
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

using namespace engine;

// Remembers the pointer events it hears, by name, in order.
class Recorder : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override {
        events.push_back("click");
        // Holds the count of the latest click only; a later click overwrites it.
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }

    std::vector<std::string> events;
    int lastClickCount = 0;
};

// Hears only drags.
class DragRecorder : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { events.push_back("beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        // Updated by drag moves alone; the begin and end handlers leave it as it was.
        lastPosition = e.position;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("endDrag"); }

    std::vector<std::string> events;
    Vector2 lastPosition;
};

class UiTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // The base world is set up first. The screen is sized before the test body runs, so
        // canvases made there start on a known size.
        TestWorld::SetUp();
        Screen::SetResolution(800, 600);
        Screen::SetDpi(160.0f);
    }

    // A root canvas covering the screen, with a raycaster.
    static Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        go->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        // The parent is set before the layout values, because anchors and the anchored position
        // are relative to the parent's rect. With a null parent the rect stays unparented.
        if (parent) rt->SetParent(parent, false);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(anchoredPosition);
        rt->SetSizeDelta(sizeDelta);
        return rt;
    }

    // A rect of `size` centred at `center` (screen pixels) on an unscaled canvas.
    static RectTransform* MakeBox(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        // With both anchors on one point, sizeDelta is the size itself, and the middle pivot makes
        // the anchored position the centre. A centre of (100, 50) and a size of (40, 20) span x 80
        // to 120 and y 40 to 60. These are screen pixels only if the parent's bottom-left corner
        // is the screen's.
        return MakeRect(name, parent, Vector2::zero(), Vector2::zero(), {0.5f, 0.5f}, center, size);
    }

    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        return MakeBox(name, parent, center, size)->gameObject()->AddComponent<Image>();
    }

    static EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    static Transform* T(Component* c) { return c->transform(); }
};

}  // namespace ui_test
