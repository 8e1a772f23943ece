#pragma once
// DebugGui: immediate-mode labels for diagnostics (a frame counter, cheat output).
// A label shows for the frame it was asked for, over every canvas.
#include <cstddef>
#include <string_view>

#include "engine/core/Rect.h"

namespace engine {

class DrawList;

class DebugGui {
public:
    // Text in a dark box; the rect is in screen pixels from the top-left corner, y down.
    static void Label(Rect screenRect, std::string_view text);
    // Appends the labels asked for since the last flush and forgets them; the UI system calls it last.
    static void Flush(DrawList& list);
    static size_t pendingCount();
};

}  // namespace engine
