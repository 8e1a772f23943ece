/*
 * Works out a window size that fits an area by applying one scale to both sides.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize FitWindow(WindowSize wanted, WindowSize area) {
    if (wanted.width <= 0 || wanted.height <= 0 || area.width <= 0 || area.height <= 0) return wanted;
    // The tighter side decides: 540x960 in 1920x480 gives min(1, 3.55, 0.5), so 270x480.
    const double scale = std::min({1.0, static_cast<double>(area.width) / wanted.width,
                                   static_cast<double>(area.height) / wanted.height});
    if (scale >= 1.0) return wanted;
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace engine
