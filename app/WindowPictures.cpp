#include "app/WindowPictures.h"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/RenderSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/ui/loading/SplashScreen.h"
#include "game/ui/windows/UIWindow.h"

bool WindowPictures::Start(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "knife-game: --screens: cannot make the folder '%s'%s%s\n", folder.string().c_str(),
                     ec ? ": " : "", ec ? ec.message().c_str() : "");
        return false;
    }
    folder_ = folder;
    opened_ = UIWindow::AnyOpened().Track(UIWindow::AnyOpened().Subscribe([this](UIWindow* w) { OnOpened(w); }));
    return true;
}

void WindowPictures::OnOpened(UIWindow* window) {
    const std::string name = window->gameObject()->name();
    if (seen_.insert(name).second) pending_.push_back(name);
}

void WindowPictures::AfterFrame() {
    // Windows that open behind the start-up splash are pictured once it has gone.
    if (pending_.empty() || engine::FindObjectOfType<SplashScreen>()) return;
    for (const std::string& name : pending_) {
        const std::filesystem::path file = folder_ / (FileNameOf(name) + ".png");
        if (!engine::RenderSystem::Get().SaveScreenshot(file.string())) continue;  // the failure is logged
        written_.push_back(file);
        std::printf("screens: %s\n", file.string().c_str());
    }
    std::fflush(stdout);
    pending_.clear();
}

std::string WindowPictures::FileNameOf(const std::string& windowName) {
    // A window made from a template is named after it with "(Clone)" added; the picture is not.
    static constexpr std::string_view kClone = "(Clone)";
    std::string out = windowName;
    if (out.size() > kClone.size() && out.compare(out.size() - kClone.size(), kClone.size(), kClone) == 0)
        out.resize(out.size() - kClone.size());
    if (out.empty()) out = "Window";
    for (char& c : out)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return out;
}
