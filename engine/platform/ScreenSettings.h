#pragma once
// The deployment setting that simulates a device's safe area on the desktop and headless:
// "screen.safeArea" = "left,top,right,bottom", insets in pixels (for example "0,80,0,40" for a
// top notch and a bottom bar). The backend applies it to the screen when its surface opens.
#include <optional>
#include <string_view>

#include "engine/render/Screen.h"

namespace engine {

class ScreenSettings {
public:
    static constexpr std::string_view SAFE_AREA_SETTING = "screen.safeArea";

    // The insets a setting's text gives; none for text that is not four numbers of 0 or more.
    static std::optional<ScreenInsets> ParseInsets(std::string_view text);
    // Reads the setting and sets the screen's surface insets; a bad value is logged, naming the
    // setting and the value, and leaves no insets.
    static void Apply();
};

}  // namespace engine
