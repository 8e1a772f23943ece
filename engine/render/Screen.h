#pragma once
// Screen: the size, density, safe area and orientation of the window (or of the
// off-screen surface in headless runs). Screen coordinates are pixels with the
// origin at the bottom-left and y up; draw lists and windows use the top-left.
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Pixels kept clear at each edge of the screen (a notch, rounded corners, a status bar).
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch; 160 x the pixel scale when the display reports none.
    static float dpi();
    // The part of the screen clear of notches and rounded corners (pixels, origin bottom-left):
    // the override when set, else the screen less the surface's insets; never wider or taller
    // than the screen, never negative.
    static Rect safeArea();
    // Portrait when height >= width.
    static ScreenOrientation orientation();

    // Whether the screen follows the device when it turns; while false it stays in the
    // orientation last locked.
    static bool autorotate();
    static void SetAutorotate(bool autorotate);
    // Fixes the screen to an orientation: a surface held the other way is turned (its
    // width and height swap). Autorotation stops.
    static void LockOrientation(ScreenOrientation orientation);

    // Changes the size; the backend resizes its window or surface to follow.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();

    // The one place where y flips between screen points (bottom-left) and draw-list or
    // window points (top-left) of a surface `surfaceHeight` pixels tall. Its own inverse.
    static Vector2 FlipY(Vector2 point, float surfaceHeight) { return {point.x, surfaceHeight - point.y}; }

    // For the backend: the real size and density of its surface.
    static void SetSurface(int width, int height, float dpi);
    // For the backend: the edges its surface keeps clear (a device's notch, or the desktop's
    // simulated one). They stay across Reset, like the surface itself.
    static void SetSurfaceInsets(ScreenInsets insets);
    static ScreenInsets surfaceInsets();
    // For the backend: its surface is gone; back to 540 x 960 at 160 dpi, no insets.
    static void ReleaseSurface();
    // For the backend: a size asked for with SetResolution and not yet applied.
    static bool TakeResolutionRequest(int& width, int& height);
    // Back to the backend's surface (or 540 x 960 at 160 dpi) with no overrides; the world reset does it.
    static void Reset();
};

}  // namespace engine
