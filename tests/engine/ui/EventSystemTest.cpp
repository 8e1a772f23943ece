/*
 * Checks how pointer input becomes events on widgets. A test feeds phases and positions to
 * ProcessPointer, which finds the graphic hit and tells the handlers on it or above it; Recorder
 * and DragRecorder components log what they are told, and the logs are compared in order. Pointer
 * -1 plays the mouse, 0 and up are fingers. Most tests drive the event system directly without
 * running a frame; the last one goes the whole way from the input queue.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

using Events = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = MakeEventSystem();
        canvas = MakeCanvas();
    }

    // The image gives the pointer something to hit and the recorder logs what arrives. The centre
    // is a place in the parent: {50, 50} in a 100 x 100 parent is its middle.
    Recorder* MakeTarget(const std::string& name, Transform* parent, Vector2 center, Vector2 size = {100, 100}) {
        return MakeImage(name, parent, center, size)->gameObject()->AddComponent<Recorder>();
    }

    // A press and a release at one point with no move between. The log of a plain tap is enter,
    // down, up, click, exit; the exit comes because a lifted finger hovers over nothing.
    void Tap(Vector2 at, int pointer = 0) {
        events->ProcessPointer(pointer, PointerPhase::Began, at);
        events->ProcessPointer(pointer, PointerPhase::Ended, at);
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TheLaterSiblingOnTopTakesThePress) {
    Recorder* below = MakeTarget("Below", T(canvas), {400, 300});
    Recorder* above = MakeTarget("Above", T(canvas), {420, 300});

    // Below spans x 350..450 and Above 370..470, so 410 lies on both and only the sibling order
    // decides.
    Tap({410, 300});

    EXPECT_EQ(above->events, (Events{"enter", "down", "up", "click", "exit"}));
    EXPECT_TRUE(below->events.empty());
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderWinsWhateverItsPlaceInTheScene) {
    Canvas* front = MakeCanvas(5, "Front");
    Canvas* back = MakeCanvas(-1, "Back");  // enabled last, still behind
    Recorder* onFront = MakeTarget("OnFront", T(front), {400, 300});
    Recorder* onMiddle = MakeTarget("OnMiddle", T(canvas), {400, 300});
    Recorder* onBack = MakeTarget("OnBack", T(back), {400, 300});

    // Three targets share one spot on three canvases, so only the sorting order can pick the front
    // one.
    Tap({400, 300});

    EXPECT_EQ(onFront->events, (Events{"enter", "down", "up", "click", "exit"}));
    EXPECT_TRUE(onMiddle->events.empty());
    EXPECT_TRUE(onBack->events.empty());
}

TEST_F(EventSystemTest, AGraphicThatIsNoRaycastTargetLetsThePointerThrough) {
    Recorder* below = MakeTarget("Below", T(canvas), {400, 300});
    Recorder* above = MakeTarget("Above", T(canvas), {400, 300});
    above->GetComponent<Image>()->SetRaycastTarget(false);

    Tap({400, 300});

    EXPECT_EQ(below->events, (Events{"enter", "down", "up", "click", "exit"}));
    EXPECT_TRUE(above->events.empty());
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsThePointerThroughItsWholeSubtree) {
    Recorder* below = MakeTarget("Below", T(canvas), {400, 300});
    RectTransform* group = MakeRect("Group", T(canvas), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* canvasGroup = group->gameObject()->AddComponent<CanvasGroup>();
    // The target is two levels below the group, and Nested has no group of its own, so the flag
    // has to come down from further up.
    Recorder* inGroup = MakeTarget("InGroup", MakeRect("Nested", group, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                                   {400, 300});

    canvasGroup->SetBlocksRaycasts(false);
    Tap({400, 300});
    EXPECT_EQ(below->events.size(), 5u);
    EXPECT_TRUE(inGroup->events.empty());

    canvasGroup->SetBlocksRaycasts(true);
    Tap({400, 300});
    // Still the five events of the first tap: the second went to InGroup alone.
    EXPECT_EQ(below->events.size(), 5u);
    EXPECT_EQ(inGroup->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, AClickNeedsTheDownAndTheUpOnTheSameElement) {
    Recorder* a = MakeTarget("A", T(canvas), {200, 300});
    Recorder* b = MakeTarget("B", T(canvas), {600, 300});

    events->ProcessPointer(0, PointerPhase::Began, {200, 300});
    events->ProcessPointer(0, PointerPhase::Moved, {600, 300});
    events->ProcessPointer(0, PointerPhase::Ended, {600, 300});

    // The up goes to the element that took the down, even though the pointer has left it. Without
    // a down of its own, B gets neither an up nor a click.
    EXPECT_EQ(a->events, (Events{"enter", "down", "exit", "up"}));
    EXPECT_EQ(b->events, (Events{"enter", "exit"}));
}

TEST_F(EventSystemTest, AnyClickedTellsTheHandlerOfEachClickAndNothingOfAPressThatWandered) {
    Recorder* a = MakeTarget("A", T(canvas), {200, 300});
    MakeTarget("B", T(canvas), {600, 300});
    MakeImage("Label", T(a), {50, 50}, {40, 40});
    std::vector<GameObject*> told;
    // The event is reached through the class, and the handler holds a reference to the local told.
    // Keep watch declared after told, so that it is destroyed first.
    Subscription watch =
        EventSystem::AnyClicked().Track(EventSystem::AnyClicked().Subscribe([&](GameObject* go) { told.push_back(go); }));
    events->ProcessPointer(0, PointerPhase::Began, {200, 300});
    events->ProcessPointer(0, PointerPhase::Moved, {600, 300});
    events->ProcessPointer(0, PointerPhase::Ended, {600, 300});
    EXPECT_TRUE(told.empty());
    Tap({200, 300});  // on the label: the button above it clicks
    // The object reported is the one whose handler took the click, not the label that was hit.
    EXPECT_EQ(told, (std::vector<GameObject*>{a->gameObject()}));
}

TEST_F(EventSystemTest, AClickFindsTheNearestHandlerAboveTheHitGraphic) {
    Recorder* button = MakeTarget("Button", T(canvas), {400, 300});
    MakeImage("Label", T(button), {50, 50}, {40, 40});  // a child graphic with no handler of its own

    Tap({400, 300});

    // The label is in front at this point, yet the events come to its parent just as if the
    // button's own image had been hit.
    EXPECT_EQ(button->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdCancelsTheClickAndDragsTheNearestDragHandler) {
    RectTransform* list = MakeBox("List", T(canvas), {400, 300}, {400, 400});
    auto* drag = list->gameObject()->AddComponent<DragRecorder>();
    Recorder* item = MakeTarget("Item", list, {200, 200});

    events->ProcessPointer(0, PointerPhase::Began, {400, 300});
    events->ProcessPointer(0, PointerPhase::Moved, {405, 300});  // 5 px: under the 10 px threshold
    EXPECT_TRUE(drag->events.empty());
    // 20 px from the press, so the drag starts here, and this one move logs both beginDrag and the
    // first drag.
    events->ProcessPointer(0, PointerPhase::Moved, {400, 320});
    events->ProcessPointer(0, PointerPhase::Moved, {400, 340});
    events->ProcessPointer(0, PointerPhase::Ended, {400, 340});

    // The item reaches y 350, so the pointer is still over it at 340: the click is lost to the
    // drag, not to leaving the element. The item still gets its up.
    EXPECT_EQ(item->events, (Events{"enter", "down", "up", "exit"}));
    EXPECT_EQ(drag->events, (Events{"beginDrag", "drag", "drag", "endDrag"}));
    EXPECT_EQ(drag->lastPosition, Vector2(400, 340));
}

TEST_F(EventSystemTest, AMoveUnderTheThresholdStillClicks) {
    RectTransform* list = MakeBox("List", T(canvas), {400, 300}, {400, 400});
    list->gameObject()->AddComponent<DragRecorder>();
    Recorder* item = MakeTarget("Item", list, {200, 200});

    events->ProcessPointer(0, PointerPhase::Began, {400, 300});
    // 9 px is one short of the threshold, and x 409 is still on the item.
    events->ProcessPointer(0, PointerPhase::Moved, {409, 300});
    events->ProcessPointer(0, PointerPhase::Ended, {409, 300});

    EXPECT_EQ(item->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, TheDragThresholdGrowsWithTheScreenDensity) {
    EXPECT_EQ(events->pixelDragThreshold(), 10);
    Screen::SetDpi(320.0f);
    // The default grows in proportion to the density: 10 px doubles to 20 at 320 dpi and becomes
    // 30 at 480.
    EXPECT_EQ(events->pixelDragThreshold(), 20);
    Screen::SetDpi(480.0f);
    EXPECT_EQ(events->pixelDragThreshold(), 30);
    events->SetPixelDragThreshold(4);
    EXPECT_EQ(events->pixelDragThreshold(), 4);
    // A negative value drops the fixed threshold and returns to the one derived from the density,
    // which is still 480 dpi. Zero is a real threshold, as the next test shows.
    events->SetPixelDragThreshold(-1);
    EXPECT_EQ(events->pixelDragThreshold(), 30);
}

TEST_F(EventSystemTest, AThresholdOfZeroDragsAtTheFirstMotion) {
    RectTransform* list = MakeBox("List", T(canvas), {400, 300}, {400, 400});
    auto* drags = list->gameObject()->AddComponent<DragRecorder>();
    MakeTarget("Item", list, {200, 200});
    events->SetPixelDragThreshold(0);
    EXPECT_EQ(events->pixelDragThreshold(), 0);

    events->ProcessPointer(0, PointerPhase::Began, {400, 300});
    events->ProcessPointer(0, PointerPhase::Moved, {401, 300});

    // A single pixel is enough. The pointer is never lifted here, so there is no endDrag.
    EXPECT_EQ(drags->events, (Events{"beginDrag", "drag"}));
}

// Destroys its own object at once when clicked (a window closing itself for good).
class SelfDestroyer : public UIBehaviour, public IPointerClickHandler {
public:
    // The call destroys this component along with its object, so nothing may touch a member after
    // it.
    void OnPointerClick(PointerEventData&) override { DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, AClickHandlerMayDestroyItsObjectAtOnce) {
    Image* image = MakeImage("Window", T(canvas), {400, 300}, {100, 100});
    image->gameObject()->AddComponent<SelfDestroyer>();
    image->gameObject()->AddComponent<Recorder>();  // after it in the list, on an object gone
    // The Ref reads as false once the object is gone, where a raw pointer would dangle.
    Ref<GameObject> window(image->gameObject());
    auto* other = MakeTarget("Other", T(canvas), {600, 300});

    // The object dies in the middle of the tap, with a second click handler and the exit still to
    // come. The tap after it shows that the event system carries on as usual.
    Tap({400, 300});
    Tap({600, 300});

    EXPECT_FALSE(window);
    EXPECT_EQ(other->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, PointerOverAWidgetIsToldPerPointer) {
    MakeTarget("Panel", T(canvas), {400, 300});
    events->ProcessPointer(-1, PointerPhase::Moved, {400, 300});
    events->ProcessPointer(3, PointerPhase::Began, {10, 10});

    // True although finger 3 is over nothing: the mouse rests on the panel, which spans x 350..450
    // and y 250..350.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(7));  // never seen

    // The finger went down off the panel and lifts on it; the answer follows the position of the
    // lift.
    events->ProcessPointer(3, PointerPhase::Ended, {400, 300});
    EXPECT_TRUE(events->IsPointerOverGameObject(3));  // still answers in the frame the finger lifts
}

TEST_F(EventSystemTest, TheMouseHoversInAndOutWithoutPressing) {
    Recorder* a = MakeTarget("A", T(canvas), {200, 300});
    events->ProcessPointer(-1, PointerPhase::Moved, {200, 300});
    // Resting on the widget brings no second enter.
    events->ProcessPointer(-1, PointerPhase::Stationary, {200, 300});
    events->ProcessPointer(-1, PointerPhase::Moved, {700, 300});
    EXPECT_EQ(a->events, (Events{"enter", "exit"}));
}

TEST_F(EventSystemTest, AMaskClipsRaycastsToItsRect) {
    RectTransform* window = MakeBox("Window", T(canvas), {400, 300}, {100, 100});
    window->gameObject()->AddComponent<Mask>();
    Recorder* content = MakeTarget("Content", window, {50, 50}, {400, 400});

    Tap({600, 300});  // on the content, outside the mask
    EXPECT_TRUE(content->events.empty());
    // The window spans x 350..450, so 420 is inside it. The content reaches far beyond the window,
    // and there the mask keeps the pointer from it.
    Tap({420, 300});
    EXPECT_EQ(content->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, AHoleMaskBlocksEverywhereButItsHole) {
    auto* button = MakeImage("Button", T(canvas), {600, 100}, {80, 40})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // The cover is a later sibling and fills the canvas, so without its hole it would take the
    // press meant for the button.
    RectTransform* cover = MakeRect("Cover", T(canvas), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* hole = cover->gameObject()->AddComponent<HoleMask>();
    hole->SetTarget(button->rectTransform());

    Tap({600, 100});  // in the hole
    EXPECT_EQ(clicks, 1);
    Tap({100, 500});
    auto hits = std::vector<RaycastResult>{};
    events->RaycastAll({100, 500}, hits);
    ASSERT_FALSE(hits.empty());
    // The hits come front first, so the cover must be at the head of the list.
    EXPECT_EQ(hits.front().gameObject.get(), cover->gameObject());

    hole->SetTarget(nullptr);  // no hole: the cover takes the press
    Tap({600, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, QuickSecondTapOnTheSameHandlerCountsAsADoubleClick) {
    Recorder* a = MakeTarget("A", T(canvas), {400, 300});
    Tap({400, 300});
    EXPECT_EQ(a->lastClickCount, 1);
    // The second tap follows at once, with no frame between, and the count goes on to 2 instead of
    // starting again.
    Tap({400, 300});
    EXPECT_EQ(a->lastClickCount, 2);
}

TEST_F(EventSystemTest, ACanceledTouchNeverClicks) {
    Recorder* a = MakeTarget("A", T(canvas), {400, 300});
    events->ProcessPointer(0, PointerPhase::Began, {400, 300});
    events->ProcessPointer(0, PointerPhase::Canceled, {400, 300});
    // The pressed widget still gets its up and exit, so it is not left looking pressed.
    EXPECT_EQ(a->events, (Events{"enter", "down", "up", "exit"}));
}

TEST_F(EventSystemTest, TouchesFromTheEngineInputReachWidgets) {
    auto* button = MakeImage("Button", T(canvas), {400, 300}, {100, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    Input::QueueEvent(InputEvent::Finger(InputEventType::TouchBegan, 0, {400, 300}));
    // A queued event reaches the widgets when a frame runs, so the touch and its end each get a
    // frame. The finger's id, 0, serves as the pointer's id.
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    Input::QueueEvent(InputEvent::Finger(InputEventType::TouchEnded, 0, {400, 300}));
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
