/*
 * Turns raw events into a per-frame picture of keys, mouse and touches that the getters read.
 * Adding a source or queueing an event first makes sure that Update and Reset are registered with
 * the player and the world. Update clears the one-frame values, gathers the waiting events into
 * one list, applies them in order to the state shared through State(), then copies the touch
 * records to the public list. Held keys and unfinished touches carry over between frames. Touch
 * events that would hide a phase of the same finger are put off to the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

// The factories fill in the fields their kind of event uses; the others keep the defaults of
// InputEvent.
InputEvent InputEvent::Key(InputEventType type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

InputEvent InputEvent::Mouse(InputEventType type, int button, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = position;
    return e;
}

InputEvent InputEvent::Finger(InputEventType type, int fingerId, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.fingerId = fingerId;
    e.position = position;
    return e;
}

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

struct TouchRecord {
    Touch touch;
    Vector2 frameStart;  // position when the frame began, for deltaPosition
    Vector2 origin;      // where the finger went down, for taps
    // Unscaled time of the last begin, change of position or end; deltaTime is measured from it.
    double lastChange = 0;
};

struct InputState {
    // The key code is the index in all three arrays, mouse buttons included. held lasts from press
    // to release, while down and up are cleared when a frame begins.
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    Vector2 mouse;
    Vector2 scroll;
    std::string text;
    std::vector<TouchRecord> records;
    std::vector<Touch> touches;

    std::vector<InputSource*> sources;
    std::vector<InputEvent> queued;    // pushed with QueueEvent
    std::vector<InputEvent> deferred;  // held back for the next frame
    std::vector<InputEvent> frame;     // this frame's events, in order
    // Fingers with an event already put off this frame; their later events must wait too, or they
    // would overtake it.
    std::vector<int> deferredFingers;

    // So far in the past that the first touch cannot count as a repeated tap.
    double lastTapTime = -1e9;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
    bool installed = false;
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    // Keeps None out and bounds the index into the key arrays: 1 to 329 pass, including codes
    // without a named key.
    return k > 0 && k < kKeyCount;
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

void Install() {
    auto& s = State();
    // Registers once: a second Update in the same frame would clear the down and up flags set by
    // the first.
    if (s.installed) return;
    s.installed = true;
    Player::Get().AddSystem(FrameOrder::InputUpdate, [] { Input::Update(); });
    World::AddResetHook([] { Input::Reset(); });
}

TouchRecord* FindTouch(int fingerId) {
    for (auto& r : State().records)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Converts the distance from 160 dpi to the real screen: 30 becomes 60 pixels at 320 dpi.
float TapSlop() { return Input::multiTapDistance * Screen::dpi() / 160.0f; }

void BeginFrame(InputState& s) {
    const double now = Time::unscaledTime;
    // Dropping touches that ended last frame also frees their finger ids, so a held-back
    // TouchBegan can start a new record.
    s.records.erase(std::remove_if(s.records.begin(), s.records.end(), [](auto& r) { return IsOver(r.touch); }),
                    s.records.end());
    for (auto& r : s.records) {
        // Stationary holds unless an event of this frame changes it.
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = Vector2::zero();
        r.touch.deltaTime = static_cast<float>(now - r.lastChange);
        r.frameStart = r.touch.position;
    }
    s.down.fill(false);
    s.up.fill(false);
    s.scroll = Vector2::zero();
    s.text.clear();
    // Must be empty before held-back events are replayed, or they would be put off again.
    s.deferredFingers.clear();
}

// A finger that begins and ends within one frame would never show Began, so
// its later events wait for the next frame.
bool MustDefer(const InputEvent& e, const TouchRecord* r) {
    // Began, ended, began, ended for one finger in a single frame plays over four frames, one
    // phase in each.
    auto& fingers = State().deferredFingers;
    if (std::find(fingers.begin(), fingers.end(), e.fingerId) != fingers.end()) return true;
    if (!r) return false;
    bool ending = e.type == InputEventType::TouchEnded || e.type == InputEventType::TouchCanceled;
    if (ending && r->touch.phase == TouchPhase::Began) return true;
    // The old record still has to show its end this frame; waiting also keeps one record per
    // finger.
    return e.type == InputEventType::TouchBegan && IsOver(r->touch);
}

int TapCountAt(Vector2 position, double now) {
    auto& s = State();
    // Time runs from the end of the last touch to the start of this one. With the default 0.4, an
    // end at 10.0 and a nearby start at 10.3 make a double tap.
    bool quick = now - s.lastTapTime <= Input::multiTapTime;
    bool near = Vector2::Distance(position, s.lastTapPosition) <= TapSlop();
    return quick && near ? s.lastTapCount + 1 : 1;
}

void BeginTouch(const InputEvent& e, double now) {
    TouchRecord r;
    r.touch.fingerId = e.fingerId;
    r.touch.phase = TouchPhase::Began;
    r.touch.position = e.position;
    r.touch.tapCount = TapCountAt(e.position, now);
    r.frameStart = r.origin = e.position;
    r.lastChange = now;
    State().records.push_back(r);
}

void MoveTouch(TouchRecord& r, Vector2 position, double now) {
    // An event that does not change the position leaves the phase alone, so a resting finger stays
    // Stationary.
    if (position == r.touch.position) return;
    r.touch.position = position;
    // A touch that began this frame keeps Began and a zero delta, though its position follows.
    // Otherwise the delta runs from the frame's start, so several moves in one frame add up.
    if (r.touch.phase != TouchPhase::Began) {
        r.touch.phase = TouchPhase::Moved;
        r.touch.deltaPosition = position - r.frameStart;
    }
    r.touch.deltaTime = static_cast<float>(now - r.lastChange);
    r.lastChange = now;
}

void EndTouch(TouchRecord& r, const InputEvent& e, double now) {
    auto& s = State();
    bool canceled = e.type == InputEventType::TouchCanceled;
    // A canceled touch keeps its last known position; the one in the event is ignored.
    if (!canceled) r.touch.position = e.position;
    r.touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    r.touch.deltaPosition = r.touch.position - r.frameStart;
    r.touch.deltaTime = static_cast<float>(now - r.lastChange);
    r.lastChange = now;
    bool tap = !canceled && Vector2::Distance(r.touch.position, r.origin) <= TapSlop();
    // Zero after a drag or a cancel makes the next touch count as 1 again.
    s.lastTapCount = tap ? r.touch.tapCount : 0;
    s.lastTapTime = now;
    s.lastTapPosition = r.touch.position;
}

void ApplyTouch(const InputEvent& e) {
    auto& s = State();
    const double now = Time::unscaledTime;
    TouchRecord* r = FindTouch(e.fingerId);
    if (MustDefer(e, r)) {
        s.deferred.push_back(e);
        s.deferredFingers.push_back(e.fingerId);
        return;
    }
    // Moves and ends for a finger that is not down are ignored, and a repeated TouchBegan counts
    // as a move.
    bool active = r && !IsOver(r->touch);
    switch (e.type) {
        case InputEventType::TouchBegan:
            if (active) MoveTouch(*r, e.position, now);
            else BeginTouch(e, now);
            break;
        case InputEventType::TouchMoved:
            if (active) MoveTouch(*r, e.position, now);
            break;
        default:
            if (active) EndTouch(*r, e, now);
            break;
    }
}

void Press(KeyCode key) {
    auto& s = State();
    int k = static_cast<int>(key);
    // A repeated KeyDown for a held key is dropped, so down is set once per press.
    if (!ValidKey(key) || s.held[k]) return;
    s.held[k] = s.down[k] = true;
}

void Release(KeyCode key) {
    auto& s = State();
    int k = static_cast<int>(key);
    // A release without a press sets no up flag. A key pressed and released in one frame ends with
    // down and up both set and held clear.
    if (!ValidKey(key) || !s.held[k]) return;
    s.held[k] = false;
    s.up[k] = true;
}

void ApplyMouse(const InputEvent& e) {
    auto& s = State();
    bool simulated = Input::simulateMouseWithTouches;
    // Read before Press and Release change it, so it can be compared with the new state below.
    bool leftHeld = s.held[static_cast<int>(KeyCode::Mouse0)];
    s.mouse = e.position;
    if (e.type == InputEventType::MouseMove) {
        if (simulated && leftHeld) ApplyTouch(InputEvent::Finger(InputEventType::TouchMoved, 0, e.position));
        return;
    }
    if (!ValidButton(e.button)) return;
    bool pressing = e.type == InputEventType::MouseDown;
    if (pressing) Press(MouseButtonKey(e.button));
    else Release(MouseButtonKey(e.button));
    // Equal values mean a repeated press or a stray release, which must not begin or end a touch.
    if (!simulated || e.button != 0 || leftHeld == pressing) return;
    ApplyTouch(InputEvent::Finger(pressing ? InputEventType::TouchBegan : InputEventType::TouchEnded, 0, e.position));
}

void Apply(const InputEvent& e) {
    auto& s = State();
    switch (e.type) {
        case InputEventType::KeyDown: Press(e.key); break;
        case InputEventType::KeyUp: Release(e.key); break;
        case InputEventType::MouseMove:
        case InputEventType::MouseDown:
        case InputEventType::MouseUp: ApplyMouse(e); break;
        // Scroll and text add up over the frame, since several such events may arrive in it.
        case InputEventType::Scroll: s.scroll += e.position; break;
        case InputEventType::Text: s.text += e.text; break;
        default: ApplyTouch(e); break;
    }
}

void Publish(InputState& s) {
    s.touches.clear();
    for (const auto& r : s.records) s.touches.push_back(r.touch);
}

bool Held(KeyCode key) { return ValidKey(key) && State().held[static_cast<int>(key)]; }

}  // namespace

void Input::Update() {
    auto& s = State();
    BeginFrame(s);
    // Events held back last frame come first, then pushed ones, then the sources'.
    s.frame.clear();
    // The swap leaves deferred empty, so Apply can put events off into it while this list is being
    // walked.
    s.frame.swap(s.deferred);
    s.frame.insert(s.frame.end(), s.queued.begin(), s.queued.end());
    s.queued.clear();
    for (auto* source : s.sources) source->Poll(s.frame);
    for (const auto& e : s.frame) Apply(e);
    Publish(s);
}

// Sources and the installed flag survive, so input keeps arriving after a reset. A key still
// physically down reads as released until its next KeyDown.
void Input::Reset() {
    auto& s = State();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.mouse = s.scroll = Vector2::zero();
    s.text.clear();
    s.records.clear();
    s.touches.clear();
    s.queued.clear();
    s.deferred.clear();
    s.deferredFingers.clear();
    s.lastTapTime = -1e9;
    s.lastTapCount = 0;
}

void Input::AddSource(InputSource* source) {
    // Pushed events and sources both depend on Update being registered, so QueueEvent does this
    // too.
    Install();
    auto& sources = State().sources;
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
    auto& sources = State().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void Input::QueueEvent(const InputEvent& event) {
    Install();
    State().queued.push_back(event);
}

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
                   std::to_string(touches.size()) + ")");
        // The default touch has finger 0 and phase Began, like a real one, so check touchCount
        // first.
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

// The list behind this reference is rewritten by Update and emptied by Reset; copy it to keep it
// longer.
const std::vector<Touch>& Input::touches() { return State().touches; }

Vector3 Input::mousePosition() { return Vector3(State().mouse); }

Vector2 Input::mouseScrollDelta() { return State().scroll; }

// The button is checked before conversion because button 5 would become code 325, which ValidKey
// accepts.
bool Input::GetMouseButton(int button) { return ValidButton(button) && Held(MouseButtonKey(button)); }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && GetKeyDown(MouseButtonKey(button)); }

bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && GetKeyUp(MouseButtonKey(button)); }

bool Input::GetKey(KeyCode key) { return Held(key); }

bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && State().down[static_cast<int>(key)]; }

bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && State().up[static_cast<int>(key)]; }

bool Input::anyKey() {
    const auto& held = State().held;
    return std::find(held.begin(), held.end(), true) != held.end();
}

bool Input::anyKeyDown() {
    const auto& down = State().down;
    return std::find(down.begin(), down.end(), true) != down.end();
}

const std::string& Input::inputString() { return State().text; }

}  // namespace engine
