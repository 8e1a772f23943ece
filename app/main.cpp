// The desktop game and, with --headless, the headless runner.
#include <cmath>
#include <cstdio>

#include "app/AppOptions.h"
#include "app/LevelRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/services/WebRequest.h"
#include "game/knife/ScriptedSwipeDriver.h"

using namespace engine;

namespace {

constexpr float kHeadlessDelta = 1.0f / 60.0f;
// Frames played after the last scripted swipe, so its throw lands.
constexpr int kSwipeSettleFrames = 240;

ScriptedSwipeDriver* swipeDriver = nullptr;
LevelRunner levelRunner;
bool runningLevels = false;

bool Boot(const AppOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Config::LoadFile(DataFolder::Get() / "config.json");
    for (const auto& s : options.settings) {
        if (!Config::SetFromArgument(s)) {
            Log::Error("knife-game: --set needs KEY=VALUE, got '" + s + "'");
            return false;
        }
    }
    if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
    Application::isBatchMode = options.headless;
    Application::targetFrameRate = 60;
    if (!Project::Get().Load()) return false;
    AudioEngine::Initialize();  // no device headless; the calls are still recorded
    // Headless runs draw only when a picture is asked for.
    if (!options.headless || !options.screenshot.empty()) {
        RenderOptions render;
        render.headless = options.headless;
        if (!RenderSystem::Get().Initialize(render)) return false;
    }
    std::string scene = options.scene.empty() ? Project::Get().mainScene() : options.scene;
    if (!SceneManager::LoadScene(scene)) return false;
    if (!options.swipes.empty()) {
        swipeDriver = ScriptedSwipeDriver::RunScriptedSwipes(options.swipes);
        if (!swipeDriver) return false;
    }
    // In a window the main scene goes straight to the next level to play.
    const bool playNext = !options.headless && options.scene.empty() && options.swipes.empty();
    if (options.autoplay > 0 || options.level > 0 || playNext) {
        LevelRunner::Options run;
        run.autoplay = options.autoplay > 0;
        run.firstLevel = run.autoplay ? 1 : options.level;  // 0: the first not completed
        run.lastLevel = run.autoplay ? options.autoplay : options.level;
        if (!levelRunner.Start(run)) return false;
        runningLevels = true;
    }
    return true;
}

// Levels played headless: as fast as the machine goes, until every level has ended.
void RunLevelsHeadless(const AppOptions& options) {
    const long limit = options.frames >= 0 ? options.frames : 60L * 60 * 60;  // an hour of game time
    for (long i = 0; i < limit && !levelRunner.Finished() && !Application::quitRequested; ++i) {
        Player::Get().Step(kHeadlessDelta);
    }
}

// Simulated time: one line per second of game time.
void RunHeadless(const AppOptions& options) {
    int frames = options.frames < 0 ? 600 : options.frames;
    int lastSecond = 0;
    int settle = kSwipeSettleFrames;
    // With scripted swipes the run lasts until they are played and the last throw has landed.
    auto more = [&](int i) {
        if (!swipeDriver || options.frames >= 0) return i < frames;
        return !swipeDriver->Finished() || settle-- > 0;
    };
    for (int i = 0; more(i) && !Application::quitRequested; ++i) {
        Player::Get().Step(kHeadlessDelta);
        int second = static_cast<int>(std::floor(Time::time + 1e-6));
        if (second > lastSecond) {
            lastSecond = second;
            std::printf("frame %d, %d s of game time\n", Time::frameCount, second);
            std::fflush(stdout);
        }
    }
}

// Real time in a window, until it is closed or the frame limit is reached.
void RunWindow(const AppOptions& options) {
    auto& render = RenderSystem::Get();
    render.WaitForNextFrame();
    while (!Application::quitRequested && (options.frames < 0 || Time::frameCount < options.frames)) {
        float delta = render.WaitForNextFrame();
        Player::Get().Step(delta);
    }
}

void Shutdown(const AppOptions& options) {
    if (!options.screenshot.empty()) {
        if (RenderSystem::Get().SaveScreenshot(options.screenshot))
            std::printf("screenshot: %s\n", options.screenshot.c_str());
    }
    // Leaving the game is a loss of focus first, as on a phone: the game saves then.
    Player::Get().SetFocus(false);
    Player::Get().Quit();
    WebRequest::Shutdown();
    AudioEngine::Shutdown();
    RenderSystem::Get().Shutdown();
    std::printf("done: frame %d\n", Time::frameCount);
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options = AppOptions::Parse(argc, argv);
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) std::fprintf(stderr, "knife-game: %s\n", e.c_str());
        std::fputs(AppOptions::Usage(), stderr);
        return 2;
    }
    if (!Boot(options)) {
        Log::Error("knife-game: start-up failed");
        return 1;
    }
    if (options.headless && runningLevels) RunLevelsHeadless(options);
    else if (options.headless) RunHeadless(options);
    else RunWindow(options);
    Shutdown(options);
    if (runningLevels && options.headless && !levelRunner.Finished()) {
        std::fprintf(stderr, "knife-game: the levels did not finish within the frame limit\n");
        return 1;
    }
    return runningLevels ? levelRunner.ExitCode() : 0;
}
