#pragma once
// RenderSystem: the SDL2 desktop backend. Opens a resizable, high-dpi window (or,
// headless or without a display, an off-screen surface drawn by SDL's software
// renderer), feeds window events to Input and the Player, and every frame draws
// each camera's view and then the overlays (the UI canvases) on top.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RenderOptions {
    int width = 540;   // window points (pixels when headless); a window is scaled down, keeping
    int height = 960;  // its shape, to fit the display's usable area
    bool headless = false;
    std::string title = "Knife Game";
    bool vsync = true;
    // False: nothing is drawn in the frame loop; SaveScreenshot draws the one frame it saves
    // (headless runs that only want the picture at the end).
    bool drawEachFrame = true;
};

class RenderSystem {
public:
    using OverlayId = int;

    static RenderSystem& Get();

    // Opens the window or surface and joins the Player's Render phase; true when drawing works
    // (falling back to off-screen when no window can be opened). Again while open: no-op.
    bool Initialize(const RenderOptions& options = {});
    // Closes everything Initialize opened; overlays stay registered.
    void Shutdown();
    bool isInitialized() const;
    // Drawing off-screen (asked for, or no display).
    bool isHeadless() const;

    // Reads pending window events: input goes to Input, close to Application::Quit, focus to
    // Player::SetFocus, minimising to Player::SetPaused. Input also calls it once per frame.
    void PumpEvents();
    // Draws one frame: texture cameras, screen cameras by depth, overlays by order, present.
    // The Player's Render phase runs it; tests may call it directly.
    void RenderFrame();
    // Sleeps so frames keep to Application::targetFrameRate (no wait when headless or unset);
    // returns the real seconds since the previous call.
    float WaitForNextFrame();

    // Something drawn after the cameras each frame, lowest order first (the UI's canvases).
    OverlayId AddOverlay(std::function<void(DrawList&)> draw, int order = 0);
    void RemoveOverlay(OverlayId id);

    // The last frame as a PNG file (drawn now when frames are not drawn each frame); false with
    // an error logged when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // A pixel of the last frame, in screen coordinates (origin bottom-left); clear outside.
    Color32 ReadPixel(int x, int y);
    // The triangles of the last frame, for tests.
    const DrawList& lastFrame() const;
    // How many times texture pixels were sent to the renderer.
    int textureUploadCount() const;

private:
    RenderSystem();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
