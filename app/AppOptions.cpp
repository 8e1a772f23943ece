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
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (auto v = value(i, arg)) {
                char* end = nullptr;
                long n = std::strtol(v->c_str(), &end, 10);
                if (*end || n < 0) o.errors.push_back("--frames needs a whole number, got '" + *v + "'");
                else o.frames = static_cast<int>(n);
            }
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
    return o;
}

const char* AppOptions::Usage() {
    return "usage: knife-game [--headless] [--frames N] [--scene NAME] [--screenshot FILE]\n"
           "                  [--swipes FILE] [--data-dir DIR] [--assets DIR] [--set KEY=VALUE]...\n";
}
