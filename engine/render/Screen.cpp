/*
 * Answers size, density, safe area and orientation from one shared state. That state holds the
 * backend's surface figures beside the current ones: SetSurface writes both, SetResolution and
 * SetDpi change only the current ones, and Reset copies the surface's back. A size set through
 * SetResolution can be read at once, while a flag holds the request until the backend collects it
 * with TakeResolutionRequest.
 */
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
    ScreenInsets insets;
    bool hasSafeArea = false;
    Rect safeArea;
    bool resolutionRequested = false;
    bool autorotate = true;
};

// Built on first use, so calls made while other statics are still being initialised find a ready
// state.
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
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Insets larger than the screen (a minimised window, a setting for another device) leave an
    // empty area at the screen's edge instead of a negative one.
    const Rect area = s.hasSafeArea ? s.safeArea
                                    : Rect{s.insets.left, s.insets.bottom, w - s.insets.left - s.insets.right,
                                           h - s.insets.top - s.insets.bottom};
    // The corner is clamped first because it limits the size: on a 540 wide screen a left inset of
    // 600 gives x 540, and the width of -60 becomes 0.
    const float x = std::clamp(area.x, 0.0f, w), y = std::clamp(area.y, 0.0f, h);
    return {x, y, std::clamp(area.width, 0.0f, w - x), std::clamp(area.height, 0.0f, h - y)};
}

void Screen::SetSurfaceInsets(ScreenInsets insets) {
    // A negative inset would push the safe area past the screen's edge, so it counts as none.
    insets.left = std::max(insets.left, 0.0f);
    insets.top = std::max(insets.top, 0.0f);
    insets.right = std::max(insets.right, 0.0f);
    insets.bottom = std::max(insets.bottom, 0.0f);
    State().insets = insets;
}

ScreenInsets Screen::surfaceInsets() { return State().insets; }

ScreenOrientation Screen::orientation() {
    // Only these two values are reported; a screen locked upside down still reads as Portrait.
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
    // Goes through SetResolution so that the backend is asked to follow: 540 x 960 locked to
    // landscape becomes 960 x 540. A screen already the right way round makes no request.
    if (wantPortrait != isPortrait) SetResolution(s.height, s.width);
}

void Screen::SetResolution(int width, int height) {
    auto& s = State();
    // At least one pixel each way, so code dividing by the size never meets zero.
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
    // Cleared here because Reset leaves insets alone. The surface defaults above must also be set
    // before Reset, which copies them into the current values.
    s.insets = {};
    Reset();
}

bool Screen::TakeResolutionRequest(int& width, int& height) {
    auto& s = State();
    if (!s.resolutionRequested) return false;
    // Each request is handed over once; when there is none, width and height are left untouched.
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
