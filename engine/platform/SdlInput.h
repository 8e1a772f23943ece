#pragma once
// SdlInput: turns SDL's keyboard, mouse, wheel, finger and text events into
// InputEvents in screen pixels (origin bottom-left).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class SdlInput {
public:
    // The window's drawable size in pixels and its pixels per window point.
    void SetMetrics(int pixelWidth, int pixelHeight, float pixelsPerPoint);
    // Appends the input events for e; false when e is not about input.
    bool Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Forgets fingers on the screen (the window lost them).
    void Reset() { fingers_.clear(); }

    static KeyCode ToKeyCode(SDL_Keycode key);

private:
    Vector2 FromWindowPoint(int x, int y) const;
    Vector2 FromNormalized(float x, float y) const;
    int FingerId(SDL_FingerID finger, bool allocate);
    void ReleaseFinger(SDL_FingerID finger);

    int width_ = 1;
    int height_ = 1;
    float scale_ = 1.0f;
    struct Finger {
        SDL_FingerID sdl;
        int id;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine
