#pragma once
// Pictures of the interface (--screens DIR): a PNG of each window the first time it finishes
// opening, DIR/<the window object's name>.png, taken once the frame it opened in is drawn; those
// that open under the start-up splash, once the splash has gone.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class UIWindow;

class WindowPictures {
public:
    // Makes the folder and starts watching the windows; false with a message when it cannot.
    bool Start(const std::filesystem::path& folder);
    // After each frame: saves the windows whose open completed in it.
    void AfterFrame();
    // The files written so far, in order.
    const std::vector<std::filesystem::path>& written() const { return written_; }

    // The file name of a window: its object name without a template copy's "(Clone)", path
    // separators made plain.
    static std::string FileNameOf(const std::string& windowName);

private:
    void OnOpened(UIWindow* window);

    std::filesystem::path folder_;
    std::set<std::string> seen_;
    struct Pending {
        std::string name;
        engine::Ref<UIWindow> window;
    };
    std::vector<Pending> pending_;
    std::vector<std::filesystem::path> written_;
    engine::Subscription opened_;
};
