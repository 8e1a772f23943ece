#pragma once
// Process-wide application state: frame rate, focus, pause, quit, version.
#include <string>

namespace engine {

struct Application {
    static inline int targetFrameRate = -1;  // -1: as fast as the display allows
    static inline bool isFocused = true;
    static inline bool isPaused = false;
    static inline bool quitRequested = false;
    static inline std::string version = "1.0.0";
    static inline std::string productName = "Knife Game";
    static inline std::string identifier = "com.brontavel.knifegame";
    // A build that runs without a window (tests, the headless runner).
    static inline bool isBatchMode = false;

    static void Quit() { quitRequested = true; }
    static std::string persistentDataPath();
};

}  // namespace engine
