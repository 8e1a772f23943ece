/*
 * Turns the text of one setting into safe-area insets for the screen. Apply looks the setting up
 * and ParseInsets accepts or rejects it as a whole, so a half-valid text never gives partial
 * insets.
 */
#include "engine/platform/ScreenSettings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Config.h"

namespace engine {

std::optional<ScreenInsets> ScreenSettings::ParseInsets(std::string_view text) {
    float values[4] = {};
    size_t count = 0;
    size_t start = 0;
    // The <= lets an empty part after a final comma be read and rejected, so "1,2,3,4," fails
    // instead of passing as four values.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (count == 4 || part.empty()) return std::nullopt;
        float value = 0.0f;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars also accepts "inf" and "nan", hence isfinite; the ptr check refuses leftovers
        // such as "80px".
        if (ec != std::errc() || ptr != part.data() + part.size() || !std::isfinite(value) || value < 0.0f)
            return std::nullopt;
        values[count++] = value;
        start = end + 1;
    }
    if (count != 4) return std::nullopt;
    return ScreenInsets{values[0], values[1], values[2], values[3]};
}

void ScreenSettings::Apply() {
    std::optional<std::string> text = Config::Find(SAFE_AREA_SETTING);
    if (!text) {
        // Zero insets are set even without a setting, replacing those of an earlier call.
        Screen::SetSurfaceInsets({});
        return;
    }
    std::optional<ScreenInsets> insets = ParseInsets(*text);
    if (!insets) {
        Log::Error(std::string("Setting ") + std::string(SAFE_AREA_SETTING) + ": '" + *text +
                   "' is not four insets in pixels (left,top,right,bottom); the whole screen is safe");
    }
    Screen::SetSurfaceInsets(insets.value_or(ScreenInsets{}));
}

}  // namespace engine
