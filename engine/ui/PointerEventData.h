#pragma once
// PointerEventData: what the event system knows about one pointer (a touch by its
// finger id, the mouse as -1); handed to every pointer handler. Screen positions
// are pixels with the origin at the bottom-left, y up, like the canvases.
#include "engine/core/Vector2.h"
#include "engine/runtime/GameObject.h"

namespace engine {

class Graphic;

enum class PointerButton { Left, Right, Middle };

// The state of a touch or mouse button in one frame.
enum class PointerPhase {
    Began,       // pressed this frame
    Moved,       // held (or, for the mouse, hovering) and moved
    Stationary,  // held or hovering, not moved
    Ended,       // released this frame
    Canceled,    // the system took the touch away
};

// One graphic under a pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of the root canvas
    int depth = 0;         // draw order within the canvas; higher is drawn later, on top
    Vector2 screenPosition;

    bool isValid() const { return gameObject.get() != nullptr; }
};

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    PointerButton button = PointerButton::Left;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the handler of the current press
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> lastPress;        // the previous press's handler, for double clicks
    Ref<GameObject> pointerDrag;      // the drag handler found at the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool pressed = false;           // the button or touch is down
    bool dragging = false;          // the drag has passed the threshold
    bool eligibleForClick = false;  // a release now would click pointerPress
    bool useDragThreshold = true;   // handlers may clear it to drag at once
    int clickCount = 0;             // 2 for a double click
    double clickTime = 0.0;         // unscaled time of the last press
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
