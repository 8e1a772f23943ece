/*
 * Turns touches and mouse state into enter, exit, press, release, click and drag calls on objects.
 * ProcessInput feeds each pointer to ProcessPointer, which finds the topmost hit, records it in
 * that pointer's data and then runs the steps its phase needs. The steps pass their state to each
 * other through that data, so position, delta and raycast must be filled in before any of them
 * runs. Enabled event systems share one registry, from which the current one is chosen.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr double kDoubleClickSeconds = 0.3;
constexpr float kDragThresholdAt160Dpi = 10.0f;

// Holds the event systems in the order they were enabled, and is emptied on a world reset.
std::vector<Ref<EventSystem>>& Registry() {
    static std::vector<Ref<EventSystem>> list;
    static const bool hooked = [] {
        World::AddResetHook([] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}

bool IsTouch(int pointerId) { return pointerId >= 0; }

PointerPhase FromTouch(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return PointerPhase::Began;
    case TouchPhase::Moved: return PointerPhase::Moved;
    case TouchPhase::Stationary: return PointerPhase::Stationary;
    case TouchPhase::Ended: return PointerPhase::Ended;
    case TouchPhase::Canceled: return PointerPhase::Canceled;
    }
    // Reached for a value not listed above, which then counts as a pointer holding still.
    return PointerPhase::Stationary;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    return ancestor && go && go->transform()->IsChildOf(ancestor->transform());
}

}  // namespace

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
    t.Base<Behaviour>().Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
}
REFLECT_TYPE(EventSystem);

// Searches from the back, so the system enabled last wins; entries whose reference has become null
// are passed over.
EventSystem* EventSystem::current() {
    auto& list = Registry();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void EventSystem::OnEnable() {
    UISystem::EnsureRegistered();
    auto& list = Registry();
    if (std::none_of(list.begin(), list.end(), [this](const Ref<EventSystem>& r) { return r.get() == this; }))
        list.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Held pointers are cancelled first, so widgets hear their release and exit but no click. The
    // pointer records themselves stay in the list.
    for (auto& p : pointers_) CancelPointer(*p);
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<EventSystem>& e) { return !e || e.get() == this; }),
               list.end());
}

int EventSystem::pixelDragThreshold() const {
    if (pixelDragThreshold_ >= 0) return pixelDragThreshold_;
    float dpi = Screen::dpi();
    if (dpi <= 0.0f) return static_cast<int>(kDragThresholdAt160Dpi);
    // A 320 dpi screen gives 20 pixels; the lower bound of 1 keeps a very low density from
    // rounding to 0.
    return Mathf::Max(1, Mathf::RoundToInt(kDragThresholdAt160Dpi * dpi / 160.0f));
}

// The stored selection changes before the handlers run: a deselect handler that asks sees null,
// and a select handler sees the new object. Selecting the current object again calls nothing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    if (GameObject* old = selected_.get()) {
        selected_ = nullptr;
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    }
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out) const {
    out.clear();
    // Root canvases from the one drawn last (on top) down; within one, the last drawn first.
    const auto& canvases = UISystem::SortedRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto* raycaster = (*it)->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        size_t first = out.size();
        raycaster->Raycast(screenPosition, out);
        // Only the hits this canvas added are reversed, which leaves the canvases above it in
        // front: with [a] already there and b, c added, the result is [a, c, b].
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
}

// Answers from the hit stored for the pointer and casts no new ray; a pointer not seen before
// gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerCurrentRaycast.isValid();
}

PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->pointerId == pointerId) return p.get();
    return nullptr;
}

PointerEventData& EventSystem::PointerData(int pointerId) {
    if (PointerEventData* found = GetPointerData(pointerId)) return *found;
    // Each record is its own allocation, so references held by the steps stay valid when a handler
    // causes another pointer to be added and the vector grows.
    pointers_.push_back(std::make_unique<PointerEventData>());
    PointerEventData& data = *pointers_.back();
    data.pointerId = pointerId;
    data.button = pointerId == -2 ? PointerButton::Right : (pointerId == -3 ? PointerButton::Middle : PointerButton::Left);
    return data;
}

// Reuses the hits_ member as its buffer, so each call overwrites the hits of the one before.
RaycastResult EventSystem::TopHit(Vector2 screenPosition) {
    RaycastAll(screenPosition, hits_);
    return hits_.empty() ? RaycastResult{} : hits_.front();
}

void EventSystem::ProcessPointer(int pointerId, PointerPhase phase, Vector2 screenPosition) {
    PointerEventData& data = PointerData(pointerId);
    // A new press, or a touch that is not down, has no earlier position to measure from, so its
    // delta is zero instead of a jump from where the last finger was. A hovering mouse keeps its
    // real motion.
    bool fresh = phase == PointerPhase::Began || (!data.pressed && IsTouch(pointerId));
    data.delta = fresh ? Vector2::zero() : screenPosition - data.position;
    data.position = screenPosition;
    data.used = false;
    data.pointerCurrentRaycast = TopHit(screenPosition);
    GameObject* target = data.pointerCurrentRaycast.gameObject.get();
    switch (phase) {
    case PointerPhase::Began:
        if (data.pressed) ProcessRelease(data);  // a release we never saw
        EnterAndExit(data, target);
        ProcessPress(data);
        // Normally does nothing yet, since the pointer has not moved. It starts a drag at once if
        // a press handler has turned useDragThreshold off.
        ProcessDrag(data);
        break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        EnterAndExit(data, target);
        ProcessDrag(data);
        break;
    case PointerPhase::Ended:
        // Runs before the release so that motion arriving with the last event can still start a
        // drag, which then rules out the click.
        ProcessDrag(data);
        ProcessRelease(data);
        // A lifted finger is over nothing; the mouse still hovers.
        EnterAndExit(data, IsTouch(pointerId) ? nullptr : target);
        break;
    case PointerPhase::Canceled:
        CancelPointer(data);
        break;
    }
}

void EventSystem::ProcessInput() {
    for (const Touch& t : Input::touches()) ProcessPointer(t.fingerId, FromTouch(t.phase), t.position);
    Vector2 mouse = Input::mousePosition();
    PointerEventData* last = GetPointerData(-1);
    // The first call has no record to compare with and counts as moved.
    bool moved = !last || last->position != mouse;
    PointerPhase still = moved ? PointerPhase::Moved : PointerPhase::Stationary;
    if (Input::simulateMouseWithTouches) {
        // The left button already arrives as touch 0; the mouse only hovers.
        ProcessPointer(-1, still, mouse);
        return;
    }
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    // Down and up can both be set in one frame; handling them in this order still gives a full
    // press and release.
    if (down) ProcessPointer(-1, PointerPhase::Began, mouse);
    if (up) ProcessPointer(-1, PointerPhase::Ended, mouse);
    if (!down && !up) ProcessPointer(-1, still, mouse);
}

void EventSystem::ProcessPress(PointerEventData& data) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    // Pressing somewhere else ends the current selection (an input field stops editing).
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler at or above the hit, the object that would take the click is
    // remembered instead. The release compares against it, so a widget that handles only clicks
    // still gets them.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::unscaledTime;
    // Time is measured from press to press: presses on one object at 1.0, 1.2 and 1.4 seconds
    // count 1, 2, 3, and one at 1.8 starts again at 1.
    bool repeat = pressed && pressed == data.lastPress.get() && now - data.clickTime < kDoubleClickSeconds;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

Event<GameObject*>& EventSystem::AnyClicked() {
    static Event<GameObject*> event;
    return event;
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the nearest click handler under the release to be the pressed object.
    // Releasing over a child without its own handler still clicks the parent; releasing over
    // another widget does not.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        AnyClicked().Raise(pressed);
    }
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    // Must be copied before pointerPress is cleared, because the next press compares with it to
    // count repeated clicks. It is null when a drag has taken the press away.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.pressed = false;
}

// Starts the drag once the pointer has gone far enough, then reports motion. Without a press or a
// drag handler found at the press, nothing happens.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!data.pressed || !drag) return;
    bool began = false;
    if (!data.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold());
        // A press that has not moved is no drag, also under a threshold of 0.
        float moved = (data.position - data.pressPosition).sqrMagnitude();
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (data.useDragThreshold && (moved == 0.0f || moved < threshold * threshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        data.eligibleForClick = false;  // a drag is never a click
        began = true;
        // When another object holds the press, as with a button inside a scroll view, it hears its
        // release now. Clearing pointerPress keeps ProcessRelease from sending it a second one.
        if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // The first OnDrag follows OnBeginDrag in the same call even if the delta is zero; after that
    // a resting pointer sends none.
    if (!began && data.delta.sqrMagnitude() == 0.0f) return;
    // Read again from the data, since the handlers called above may have changed it.
    if (GameObject* still = data.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moving from C in A/B/C to D in A/D calls exit on C and then B, and enter on D; A hears nothing.
// With no new object the search for a common one is skipped, and the whole old chain is exited.
void EventSystem::EnterAndExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    // The nearest object above both keeps the pointer; only the branches below it change.
    GameObject* common = nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t && newEnter; t = t->parent()) {
        if (IsAncestorOrSelf(t->gameObject(), newEnter)) {
            common = t->gameObject();
            break;
        }
    }
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Switched between the two loops, so exit handlers still see the old object in the data and
    // enter handlers see the new one.
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Ends a press through the normal release, so up and end-drag handlers still run and the press
// state is reset.
void EventSystem::CancelPointer(PointerEventData& data) {
    if (data.pressed) {
        data.eligibleForClick = false;  // no click for a touch the system took away
        ProcessRelease(data);
    }
    // Dropping the stored hit makes IsPointerOverGameObject answer false for this pointer.
    data.pointerCurrentRaycast = {};
    EnterAndExit(data, nullptr);
}

}  // namespace engine
