#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/runtime/World.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    int surfaceWidth = 540;
    int surfaceHeight = 960;
    float surfaceDpi = 160.0f;
    bool hasSafeArea = false;
    Rect safeArea;
    bool resolutionRequested = false;
    bool autorotate = true;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Tests that change the screen must not leak the change into the next test.
[[maybe_unused]] const bool resetHook = [] {
    World::AddResetHook([] { Screen::Reset(); });
    return true;
}();

}  // namespace

int Screen::width() { return State().width; }

int Screen::height() { return State().height; }

float Screen::dpi() { return State().dpi; }

Rect Screen::safeArea() {
    const auto& s = State();
    if (s.hasSafeArea) return s.safeArea;
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

ScreenOrientation Screen::orientation() {
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool Screen::autorotate() { return State().autorotate; }

void Screen::SetAutorotate(bool autorotate) { State().autorotate = autorotate; }

void Screen::LockOrientation(ScreenOrientation orientation) {
    auto& s = State();
    s.autorotate = false;
    const bool wantPortrait =
        orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    const bool isPortrait = s.height >= s.width;
    if (wantPortrait != isPortrait) SetResolution(s.height, s.width);
}

void Screen::SetResolution(int width, int height) {
    auto& s = State();
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.resolutionRequested = true;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : 160.0f; }

void Screen::SetSafeArea(Rect area) {
    State().hasSafeArea = true;
    State().safeArea = area;
}

void Screen::ResetSafeArea() { State().hasSafeArea = false; }

void Screen::SetSurface(int width, int height, float dpi) {
    auto& s = State();
    s.width = s.surfaceWidth = std::max(width, 1);
    s.height = s.surfaceHeight = std::max(height, 1);
    s.dpi = s.surfaceDpi = dpi > 0.0f ? dpi : 160.0f;
}

void Screen::ReleaseSurface() {
    auto& s = State();
    s.surfaceWidth = 540;
    s.surfaceHeight = 960;
    s.surfaceDpi = 160.0f;
    Reset();
}

bool Screen::TakeResolutionRequest(int& width, int& height) {
    auto& s = State();
    if (!s.resolutionRequested) return false;
    s.resolutionRequested = false;
    width = s.width;
    height = s.height;
    return true;
}

void Screen::Reset() {
    auto& s = State();
    s.width = s.surfaceWidth;
    s.height = s.surfaceHeight;
    s.dpi = s.surfaceDpi;
    s.hasSafeArea = false;
    s.resolutionRequested = false;
    s.autorotate = true;
}

}  // namespace engine
