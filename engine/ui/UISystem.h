#pragma once
// UISystem: the canvas layer's place in the frame. After the engine's input is
// read, the event system turns it into pointer events; in the Render phase,
// before the cameras, root canvases are fitted to the screen, dirty layouts
// and meshes rebuilt and every canvas drawn into one DrawList that the renderer
// draws over the cameras.
#include <vector>

namespace engine {

class Canvas;
class DrawList;

class UISystem {
public:
    struct FrameStats {
        int layoutRoots = 0;    // layouts rebuilt
        int meshesRebuilt = 0;  // graphics whose mesh was built again
        int graphicsDrawn = 0;
    };

    // Adds the frame systems once per process; canvases and event systems call it.
    static void EnsureRegistered();
    // One UI frame: fit, lay out, rebuild, draw. The Render phase runs it; tests may call it.
    static void RenderFrame();
    // The canvases and debug labels of the last frame, in screen pixels (origin top-left).
    static const DrawList& drawList();
    static const FrameStats& lastFrame();
    // Enabled root canvases by sorting order, lowest first (ties keep the order they were enabled in).
    static const std::vector<Canvas*>& SortedRootCanvases();
};

}  // namespace engine
