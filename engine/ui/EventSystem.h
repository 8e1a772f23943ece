#pragma once
// EventSystem: turns touches and the mouse into pointer events on widgets. Each
// frame it reads the engine's input once (after the Input phase); tests drive it
// with ProcessPointer. The topmost hit (highest canvas sorting order, then drawn
// last) receives the events, through the nearest handler at or above it.
//
// Pointer ids: a touch's finger id (0 and up); the mouse is -1 (left button).
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"
#include "engine/runtime/Component.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    // The enabled event system, or null.
    static EventSystem* current();
    // Raised after every pointer click of any event system, with the object whose handler
    // heard it (scripted taps check what they hit).
    static Event<GameObject*>& AnyClicked();

    // Pixels a press must move before it becomes a drag: 10 at 160 dpi, scaled by the
    // screen's density, unless set here (0 drags at the first motion; a negative value goes
    // back to the density rule).
    int pixelDragThreshold() const;
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Selects `go` (null clears); deselect and select handlers hear it.
    void SetSelectedGameObject(GameObject* go);

    // Every graphic under a screen point, topmost first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out) const;
    // Whether the pointer (-1 the mouse, else a touch's finger id) is over a widget.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Feeds one pointer's state for this frame at a screen position (pixels, origin bottom-left).
    void ProcessPointer(int pointerId, PointerPhase phase, Vector2 screenPosition);
    // Reads the engine's input and feeds every pointer; the UI system calls it once a frame.
    void ProcessInput();

    // The data of a pointer seen before, or null.
    PointerEventData* GetPointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<EventSystem>& t);

private:
    PointerEventData& PointerData(int pointerId);
    RaycastResult TopHit(Vector2 screenPosition);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void EnterAndExit(PointerEventData& data, GameObject* newEnter);
    void CancelPointer(PointerEventData& data);

    int pixelDragThreshold_ = -1;  // negative: the density rule
    Ref<GameObject> selected_;
    std::vector<std::unique_ptr<PointerEventData>> pointers_;
    mutable std::vector<RaycastResult> hits_;
};

}  // namespace engine
