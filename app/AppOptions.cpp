#include "app/AppOptions.h"

#include <cstdlib>
#include <string_view>

AppOptions AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    auto value = [&](int& i, std::string_view flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            o.errors.push_back(std::string(flag) + " needs a value");
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    auto number = [&](int& i, std::string_view flag, int minimum, int& out) {
        if (auto v = value(i, flag)) {
            char* end = nullptr;
            long n = std::strtol(v->c_str(), &end, 10);
            if (v->empty() || *end || n < minimum || n > 1000000) {
                o.errors.push_back(std::string(flag) + " needs a whole number from " + std::to_string(minimum) +
                                   ", got '" + *v + "'");
            } else {
                out = static_cast<int>(n);
            }
        }
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            number(i, arg, 0, o.frames);
        } else if (arg == "--autoplay") {
            number(i, arg, 1, o.autoplay);
        } else if (arg == "--level") {
            number(i, arg, 1, o.level);
        } else if (arg == "--data-dir") {
            if (auto v = value(i, arg)) o.dataDir = *v;
        } else if (arg == "--assets") {
            if (auto v = value(i, arg)) o.assetsDir = *v;
        } else if (arg == "--scene") {
            if (auto v = value(i, arg)) o.scene = *v;
        } else if (arg == "--screenshot") {
            if (auto v = value(i, arg)) o.screenshot = *v;
        } else if (arg == "--swipes") {
            if (auto v = value(i, arg)) o.swipes = *v;
        } else if (arg == "--set") {
            if (auto v = value(i, arg)) o.settings.push_back(*v);
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            o.errors.push_back("unknown option '" + std::string(arg) + "'");
        }
    }
    if (o.autoplay > 0 && o.level > 0) o.errors.push_back("--autoplay and --level do not go together");
    if ((o.autoplay > 0 || o.level > 0) && (!o.scene.empty() || !o.swipes.empty()))
        o.errors.push_back("--autoplay and --level play the main scene: leave out --scene and --swipes");
    return o;
}

const char* AppOptions::Usage() {
    return "usage: knife-game [--headless] [--frames N] [--scene NAME] [--screenshot FILE]\n"
           "                  [--swipes FILE] [--autoplay N | --level N]\n"
           "                  [--data-dir DIR] [--assets DIR] [--set KEY=VALUE]...\n";
}
