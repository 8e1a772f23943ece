#include "app/WindowPictures.h"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/RenderSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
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

namespace {

// Sibling indexes from the root down: the order a canvas draws its children in.
std::vector<int> DrawPath(const engine::Transform* t) {
    std::vector<int> path;
    for (; t; t = t->parent()) path.insert(path.begin(), t->GetSiblingIndex());
    return path;
}

const engine::Canvas* RootCanvasOf(const engine::GameObject* go) {
    const auto* canvas = go->GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->rootCanvas() : nullptr;
}

// Whether `a` is drawn over `b`: a higher sorting order, or later in the same canvas.
bool DrawnOver(const engine::GameObject* a, const engine::GameObject* b) {
    const engine::Canvas* ca = RootCanvasOf(a);
    const engine::Canvas* cb = RootCanvasOf(b);
    if (ca != cb) return ca && cb && ca->sortingOrder() > cb->sortingOrder();
    return DrawPath(a->transform()) > DrawPath(b->transform());
}

}  // namespace

void WindowPictures::OnOpened(UIWindow* window) {
    const std::string name = window->gameObject()->name();
    if (seen_.insert(name).second) pending_.push_back({name, engine::Ref<UIWindow>(window)});
}

void WindowPictures::AfterFrame() {
    if (pending_.empty()) return;
    // A window under the start-up splash is pictured once the splash has gone (the consent
    // window, drawn over it, at once).
    const SplashScreen* splash = engine::FindObjectOfType<SplashScreen>();
    std::vector<Pending> waiting;
    for (const Pending& p : pending_) {
        const UIWindow* window = p.window.get();
        if (window && splash && !DrawnOver(window->gameObject(), splash->gameObject())) {
            waiting.push_back(p);
            continue;
        }
        const std::string& name = p.name;
        const std::filesystem::path file = folder_ / (FileNameOf(name) + ".png");
        if (!engine::RenderSystem::Get().SaveScreenshot(file.string())) continue;  // the failure is logged
        written_.push_back(file);
        std::printf("screens: %s\n", file.string().c_str());
    }
    std::fflush(stdout);
    pending_ = std::move(waiting);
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
