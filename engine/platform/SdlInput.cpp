/*
 * Translates SDL events into the engine's input events, one SDL event giving at most one.
 * Translate picks the case by event type and uses the helpers to map keys, buttons and positions.
 * Positions depend on the size and scale last given to SetMetrics, so that must be kept current
 * with the window. Finger ids live in fingers_ from finger down to finger up, which lets later
 * motion find the id its touch began with.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

// Sizes are kept at 1 or more and a scale of 0 or less becomes 1, so positions stay usable with
// bad metrics.
void SdlInput::SetMetrics(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
    width_ = std::max(pixelWidth, 1);
    height_ = std::max(pixelHeight, 1);
    scale_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

// Mouse positions come in window points from the top left, so y is scaled to pixels before it is
// flipped. With height 1920 and scale 2, point (10, 20) becomes (20, 1880).
Vector2 SdlInput::FromWindowPoint(int x, int y) const {
    return {static_cast<float>(x) * scale_, static_cast<float>(height_) - static_cast<float>(y) * scale_};
}

// Finger positions are fractions of the window, so no point scale applies: (0.25, 0.25) on
// 1080x1920 gives (270, 1440).
Vector2 SdlInput::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_)};
}

// Maps SDL's finger to a small id that is reused after release. With ids 1 and 2 held, releasing 1
// gives the next new finger 1 again. Returns -1 for an unknown finger when allocate is false.
int SdlInput::FingerId(SDL_FingerID finger, bool allocate) {
    for (const auto& f : fingers_)
        if (f.sdl == finger) return f.id;
    if (!allocate) return -1;
    // The lowest free id; 0 stays with the mouse while it acts as a touch.
    int id = Input::simulateMouseWithTouches ? 1 : 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({finger, id});
    return id;
}

void SdlInput::ReleaseFinger(SDL_FingerID finger) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.sdl == finger; }),
                   fingers_.end());
}

namespace {

// SDL numbers middle before right, while the engine's order is left, right, middle, so the value
// can't just be shifted. Other buttons give -1, which Translate drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

// True means the event was about input, even when nothing was appended, as for key repeats and
// unmapped keys.
bool SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key == KeyCode::None) return true;
            out.push_back(InputEvent::Key(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, key));
            return true;
        }
        case SDL_MOUSEMOTION:
            // Touches arrive as fingers; SDL's copies of them as mouse events are dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            out.push_back(InputEvent::Mouse(InputEventType::MouseMove, 0, FromWindowPoint(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonIndex(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return true;
            auto type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            out.push_back(InputEvent::Mouse(type, button, FromWindowPoint(e.button.x, e.button.y)));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent scroll;
            scroll.type = InputEventType::Scroll;
            scroll.position = {e.wheel.preciseX, e.wheel.preciseY};
            out.push_back(scroll);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror of the mouse check: touches SDL makes up from the mouse are dropped, so a
            // click isn't reported twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Only a finger down may allocate an id. Motion or release of a finger forgotten by
            // Reset gets -1 and is ignored, so no touch moves or ends without having begun.
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            auto type = e.type == SDL_FINGERDOWN ? InputEventType::TouchBegan
                        : e.type == SDL_FINGERUP ? InputEventType::TouchEnded
                                                 : InputEventType::TouchMoved;
            out.push_back(InputEvent::Finger(type, id, FromNormalized(e.tfinger.x, e.tfinger.y)));
            // Released only after the event has taken its id, which is then free for the next
            // finger.
            if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
            return true;
        }
        case SDL_TEXTINPUT: {
            InputEvent text;
            text.type = InputEventType::Text;
            text.text = e.text.text;
            out.push_back(std::move(text));
            return true;
        }
        default:
            return false;
    }
}

KeyCode SdlInput::ToKeyCode(SDL_Keycode key) {
    // Printable keys and the ASCII controls share their codes with ours.
    if (key >= 'A' && key <= 'Z') return static_cast<KeyCode>(key - 'A' + 'a');
    if (key > 0 && key < 128) return static_cast<KeyCode>(key);
    // Relies on F1 to F12 being consecutive in both enums: SDLK_F3 becomes KeyCode::F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LGUI: return KeyCode::LeftCommand;
        case SDLK_RGUI: return KeyCode::RightCommand;
        default: return KeyCode::None;
    }
}

}  // namespace engine
