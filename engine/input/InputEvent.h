#pragma once
// InputEvent: one raw happening from a source (the window or a script);
// InputSource: what Input polls once per frame for them.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Scroll,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    Text,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    KeyCode key = KeyCode::None;  // KeyDown, KeyUp
    int button = 0;               // MouseDown, MouseUp
    int fingerId = 0;             // touches
    Vector2 position;             // mouse and touches: screen pixels, origin bottom-left; Scroll: the wheel delta
    std::string text;             // Text: the characters typed

    static InputEvent Key(InputEventType type, KeyCode key);
    static InputEvent Mouse(InputEventType type, int button, Vector2 position);
    static InputEvent Finger(InputEventType type, int fingerId, Vector2 position);
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that belong to the frame being built, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
