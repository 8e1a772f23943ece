/*
 * Turns argv into an AppOptions in one left-to-right pass, then checks which options may be
 * combined. A mistake is added to errors and reading goes on, so one run can report several; Parse
 * itself prints nothing and does not exit, which leaves acting on errors and help to the caller.
 * Options that take a value go through two local helpers that move the loop index past it. When an
 * option is repeated the last good value wins, except --set, which collects them all.
 */
#include "app/AppOptions.h"

#include <cstdlib>
#include <string_view>

AppOptions AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    // Takes the argument after the flag and advances the caller's i, so the loop does not read the
    // value as an option. The argument is taken as it stands, even when it begins with dashes.
    auto value = [&](int& i, std::string_view flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            o.errors.push_back(std::string(flag) + " needs a value");
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    // Writes out only when the whole text is a number in range; otherwise the field keeps what it
    // had, normally its default.
    auto number = [&](int& i, std::string_view flag, int minimum, int& out) {
        if (auto v = value(i, flag)) {
            char* end = nullptr;
            long n = std::strtol(v->c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "12abc" leaves end on 'a' and
            // is refused. Empty text leaves end on the terminator with n = 0, which would pass for
            // --frames, hence the separate test. Numbers too large for a long come back clamped
            // and fail the upper limit.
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
            // "all" is tried first because number() would refuse it. Its stored value lies above
            // the 1000000 limit, so no typed count can be mistaken for it.
            if (i + 1 < argc && std::string_view(argv[i + 1]) == "all") {
                o.autoplay = kAutoplayAll;
                ++i;
            } else {
                number(i, arg, 1, o.autoplay);
            }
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
        } else if (arg == "--screens") {
            if (auto v = value(i, arg)) o.screens = *v;
        } else if (arg == "--swipes") {
            if (auto v = value(i, arg)) o.swipes = *v;
        } else if (arg == "--transcript") {
            if (auto v = value(i, arg)) o.transcript = *v;
        } else if (arg == "--set") {
            if (auto v = value(i, arg)) o.settings.push_back(*v);
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            o.errors.push_back("unknown option '" + std::string(arg) + "'");
        }
    }
    // Combinations are checked after the loop, so the order of options does not matter. A refused
    // number counts as not given: "--autoplay 0 --transcript f" reports both the bad number and
    // the transcript without autoplay.
    if (o.autoplay > 0 && o.level > 0) o.errors.push_back("--autoplay and --level do not go together");
    if (!o.transcript.empty() && o.autoplay == 0) o.errors.push_back("--transcript goes with --autoplay");
    if ((o.autoplay > 0 || o.level > 0) && (!o.scene.empty() || !o.swipes.empty()))
        o.errors.push_back("--autoplay and --level play the main scene: leave out --scene and --swipes");
    return o;
}

// Adjacent literals join into one string with static lifetime, so the caller must not free it.
const char* AppOptions::Usage() {
    return "usage: knife-game [OPTION]...\n"
           "Without options the game opens on the road map in a window.\n"
           "\n"
           "  --headless          run without a window on simulated time, as fast as the machine goes\n"
           "  --frames N          stop after N frames (headless default: 600)\n"
           "  --scene NAME        open another scene of assets/project.json instead of the main one\n"
           "  --screenshot FILE   write what is on screen at the end as a PNG\n"
           "  --screens DIR       write a PNG of each window the first time it finishes opening,\n"
           "                      DIR/<window>.png (headless, only those frames are drawn)\n"
           "  --swipes FILE       play a JSON list of swipes through the touch input\n"
           "  --level N           play from level N of the current level set\n"
           "  --autoplay N|all    let the automatic thrower play the next N levels of the road (all: to\n"
           "                      its end), tapping each level's road-map button and knife selection's\n"
           "                      play button; one line per level and tap; exits non-zero unless every\n"
           "                      level is won; without --data-dir it plays in a fresh temporary folder\n"
           "  --transcript FILE   with --autoplay: write its lines to FILE as well\n"
           "  --data-dir DIR      where the save, settings and analytics go\n"
           "                      (default ~/.local/share/knife-game)\n"
           "  --assets DIR        read the game's data from another folder\n"
           "  --set KEY=VALUE     override one deployment setting (see README.md)\n"
           "  --help              show this text\n";
}
