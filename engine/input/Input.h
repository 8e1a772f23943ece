#pragma once
// Input: touches, mouse and keys as they stand this frame. The state is rebuilt
// once per frame, in the Player's Input phase, from every registered source (the
// window's events, a script); "down" and "up" hold only in the frame they happened.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    // Touches of this frame in the order they began; ended ones stay for the frame they ended in.
    static int touchCount();
    // The touch at index (0 .. touchCount()-1); a default touch with an error outside.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // When on, the left mouse button also acts as the touch with fingerId 0.
    static inline bool simulateMouseWithTouches = true;

    // Screen pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame.
    static const std::string& inputString();

    // Quick taps closer than this in time (real seconds) and space (pixels at 160 dpi) count up tapCount.
    static inline float multiTapTime = 0.4f;
    static inline float multiTapDistance = 30.0f;

    // Sources are polled in the order they were added; a source removes itself before it dies.
    static void AddSource(InputSource* source);
    static void RemoveSource(InputSource* source);
    // An event for the frame being built, from code that pushes instead of being polled.
    static void QueueEvent(const InputEvent& event);

    // Rebuilds the state for a new frame; registered with the Player's Input phase.
    static void Update();
    // Forgets every key, button, touch and waiting event (the world reset does it).
    static void Reset();
};

}  // namespace engine
