#pragma once
// The size a window opens at: the size asked for, scaled down to fit an area of the display
// (its usable bounds, less the window's borders), keeping the shape.
namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(WindowSize, WindowSize) = default;
};

// `wanted` when it fits or `area` is empty; never larger than asked, never below 1x1.
WindowSize FitWindow(WindowSize wanted, WindowSize area);

}  // namespace engine
