/*
 * Finds one object by name, works out its place on screen, scripts a touch there and checks which
 * object the click reached. Tap starts the attempt and leaves it Waiting; clicks from the
 * interface and from the 3-D raycast both end in Received, which notes the first receiver;
 * AfterFrame gives the verdict once the release frame has come. AfterFrame therefore has to run
 * after each frame, or the state stays Waiting. There is one record, so a new Tap overwrites the
 * one before.
 */
#include "app/ControlTapper.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/Collider.h"
#include "engine/physics/PointerClickRaycast.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/roadmap/RoadMapControls.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Walks up from go itself, so an object counts as inside itself; a null go is inside nothing.
bool IsInside(const GameObject* go, const GameObject* ancestor) {
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

std::string Where(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

}  // namespace

// The subscriptions are members rather than made per tap, and the handlers ignore clicks while no
// tap is waiting. Both capture this, so the tapper has to stay at one address.
ControlTapper::ControlTapper()
    : uiClicks_(engine::EventSystem::AnyClicked().Track(
          engine::EventSystem::AnyClicked().Subscribe([this](GameObject* go) { OnUiClick(go); }))),
      worldClicks_(engine::PointerClickRaycast::Clicked().Track(
          engine::PointerClickRaycast::Clicked().Subscribe([this](engine::Collider* c) { OnWorldClick(c); }))) {}

// Goes on counting after the first match, which lets Tap refuse an ambiguous name instead of
// tapping whichever object came first.
GameObject* ControlTapper::FindControl(const std::string& name, int* count) {
    GameObject* found = nullptr;
    int n = 0;
    engine::World::Get().ForEachObject([&](GameObject* go) {
        if (go->name() != name) return;
        if (!found) found = go;
        ++n;
    }, false);
    if (count) *count = n;
    return found;
}

bool ControlTapper::ScreenPositionOf(const GameObject* control, Vector2& out, std::string& error) {
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(control->transform())) {
        // Canvases draw over the screen: their world space is screen pixels.
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The midpoint of two opposite corners is the centre: (100, 200) and (300, 260) give (200,
        // 230).
        out = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    } else {
        const auto* controls = engine::FindObjectOfType<RoadMapControls>();
        const engine::Camera* camera = controls ? controls->camera.get() : nullptr;
        if (!camera) {
            error = "it is a 3-D object and no road-map camera is open";
            return false;
        }
        // The collider's centre is preferred to the object's own position because the raycast has
        // to hit the collider, which may be offset or sit on a child.
        const engine::Collider* collider = control->GetComponentInChildren<engine::Collider>();
        const Vector3 centre = collider ? collider->bounds().center : control->transform()->position();
        const Vector3 screen = camera->BentWorldToScreenPoint(centre);
        // A point behind the camera can still project to plausible x and y, so depth is checked
        // before they are used.
        if (screen.z <= 0.0f) {
            error = "it is behind the road-map camera";
            return false;
        }
        out = {screen.x, screen.y};
    }
    // The far edges are excluded: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does not.
    const bool onScreen = out.x >= 0.0f && out.y >= 0.0f && out.x < static_cast<float>(engine::Screen::width()) &&
                          out.y < static_cast<float>(engine::Screen::height());
    if (!onScreen) {
        error = "its centre " + Where(out) + " is off the screen";
        return false;
    }
    return true;
}

// The record of the last tap is cleared first, so an early failure cannot show an old receiver.
// Each refusal goes through Fail, so the state is Failed whenever this returns false.
bool ControlTapper::Tap(const std::string& name) {
    name_ = name;
    received_ = false;
    receivedExpected_ = false;
    receivedName_.clear();
    int count = 0;
    GameObject* control = FindControl(name, &count);
    if (!control) {
        Fail("there is no active control named '" + name + "'");
        return false;
    }
    if (count > 1) {
        Fail("cannot tap '" + name + "': " + std::to_string(count) + " active objects have that name");
        return false;
    }
    std::string error;
    if (!ScreenPositionOf(control, position_, error)) {
        Fail("cannot tap '" + name + "': " + error);
        return false;
    }
    // Decides which event counts as the answer and how the receiver is compared in Received.
    expectWorld_ = dynamic_cast<const engine::RectTransform*>(control->transform()) == nullptr;
    // The interface clicks the handler nearest above what was hit; the road map the collider itself.
    expected_ = expectWorld_ ? control : engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(control);
    if (!expected_) {
        Fail("cannot tap '" + name + "': nothing on it or above it answers clicks");
        return false;
    }
    // Began in the coming frame, ended (and clicked) in the one after.
    releaseFrame_ = input_.Next().Tap(position_).frame() + 1;
    // Set only once the touch is scripted; from here on the click handlers record what they hear.
    state_ = State::Waiting;
    message_.clear();
    return true;
}

void ControlTapper::OnUiClick(GameObject* handler) {
    if (state_ == State::Waiting) Received(handler);
}

void ControlTapper::OnWorldClick(engine::Collider* collider) {
    if (state_ != State::Waiting) return;
    Received(collider ? collider->gameObject() : nullptr);
}

void ControlTapper::Received(GameObject* receiver) {
    if (received_) return;  // the first click of the tap is the one it made
    received_ = true;
    // The name is copied now because the receiver may be destroyed by its own click before
    // AfterFrame reports it.
    receivedName_ = receiver ? receiver->name() : "";
    // A collider may sit on a child of the named object, so anything inside it counts. For the
    // interface expected_ is already the resolved handler, so it has to match exactly. expected_
    // is compared by address and not followed.
    receivedExpected_ = expectWorld_ ? IsInside(receiver, expected_) : receiver == expected_;
}

void ControlTapper::AfterFrame() {
    // Before the release frame a missing click means nothing yet, so no verdict is given.
    if (state_ != State::Waiting || engine::Time::frameCount < releaseFrame_) return;
    if (!received_) {
        Fail("the tap on '" + name_ + "' at " + Where(position_) + " hit no control");
    } else if (!receivedExpected_) {
        Fail("the tap on '" + name_ + "' at " + Where(position_) + " hit '" + receivedName_ + "' instead");
    } else {
        state_ = State::Hit;
        message_ = "tapped " + name_;
    }
}

void ControlTapper::Fail(std::string message) {
    state_ = State::Failed;
    message_ = std::move(message);
}
