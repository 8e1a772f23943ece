#pragma once
// Taps the game's controls by name the way a player would: a scripted touch at the control's
// place on screen, which the interface's event system and the road map's 3-D raycast then
// handle as any touch. A user-interface control is tapped at its rect's centre; a road-map
// button where the road-map camera draws it, bend included. The tap is a success only when that
// control is what received the click: hitting nothing, or another control, fails with a message
// naming the control.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class ControlTapper {
public:
    enum class State { Idle, Waiting, Hit, Failed };

    ControlTapper();

    // Taps the active control named `name` in the coming frame; false (state Failed, with the
    // message) when there is none, more than one, or it is not on screen.
    bool Tap(const std::string& name);
    // After each frame: settles a tap whose release has been handled.
    void AfterFrame();

    State state() const { return state_; }
    // Why the last tap failed; what it hit when it worked.
    const std::string& message() const { return message_; }
    // Where the last tap was made (screen pixels, origin bottom-left).
    engine::Vector2 lastPosition() const { return position_; }

    // Where a control is on screen: the centre of its rect, or where the road-map camera draws
    // its collider's centre; false with `error` when it cannot be placed.
    static bool ScreenPositionOf(const engine::GameObject* control, engine::Vector2& out, std::string& error);
    // The first active object named `name`, or null; `count` says how many have the name.
    static engine::GameObject* FindControl(const std::string& name, int* count = nullptr);

private:
    void Fail(std::string message);
    void OnUiClick(engine::GameObject* handler);
    void OnWorldClick(engine::Collider* collider);
    void Received(engine::GameObject* receiver);

    engine::ScriptedInput input_;
    engine::Subscription uiClicks_;
    engine::Subscription worldClicks_;
    State state_ = State::Idle;
    std::string name_;
    std::string message_;
    engine::GameObject* expected_ = nullptr;  // the object whose click counts as a hit
    bool expectWorld_ = false;
    int releaseFrame_ = 0;
    engine::Vector2 position_;
    std::string receivedName_;
    bool receivedExpected_ = false;
    bool received_ = false;
};
