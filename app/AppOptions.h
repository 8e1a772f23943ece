#pragma once
// Command-line options of the desktop game and the headless runner.
#include <limits>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    static constexpr int kAutoplayAll = std::numeric_limits<int>::max();  // --autoplay all: to the road's end

    bool headless = false;
    int frames = -1;  // -1: until quit
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string screenshot;
    std::string screens;     // a PNG of each window the first time it has opened, in this folder
    std::string swipes;      // scripted swipes played through the touch input
    int autoplay = 0;        // play the next N levels of the road with the automatic thrower; kAutoplayAll
    std::string transcript;  // autoplay: where its per-level lines are written
    int level = 0;       // play from level N of the current set (1-based)
    std::vector<std::string> settings;  // --set key=value
    bool help = false;
    std::vector<std::string> errors;

    static AppOptions Parse(int argc, char** argv);
    static const char* Usage();
};
