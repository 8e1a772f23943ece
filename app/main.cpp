// The desktop game and, with --headless, the headless runner.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/KnownSettings.h"
#include "app/LevelRunner.h"
#include "app/WindowPictures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/RenderSystem.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/MainThreadDispatcher.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/TextMeshLayout.h"
#include "game/knife/ScriptedSwipeDriver.h"

using namespace engine;

namespace {

constexpr float kHeadlessDelta = 1.0f / 60.0f;
// Frames played after the last scripted swipe, so its throw lands.
constexpr int kSwipeSettleFrames = 240;

ScriptedSwipeDriver* swipeDriver = nullptr;
LevelRunner levelRunner;
WindowPictures windowPictures;
bool runningLevels = false;

// Autoplay changes the save it plays on, so without --data-dir it gets a folder of its own.
bool UseFreshDataFolder(AppOptions& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "knife-game-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "knife-game: could not make a temporary data folder for autoplay (%s); use --data-dir\n",
                     pattern.c_str());
        return false;
    }
    options.dataDir = pattern;
    std::printf("autoplay: playing in the fresh data folder %s (--data-dir picks another)\n", pattern.c_str());
    std::fflush(stdout);
    return true;
}

bool ApplySettings(const AppOptions& options) {
    Config::LoadFile(DataFolder::Get() / "config.json");
    for (const auto& s : options.settings) {
        if (!Config::SetFromArgument(s)) {
            Log::Error("knife-game: --set needs KEY=VALUE, got '" + s + "'");
            return false;
        }
    }
    Config::WarnUnknownKeys(KnownSettingKeys());
    return true;
}

// Headless runs draw only when a picture is asked for, and then only the frames that are saved.
bool OpenDisplay(const AppOptions& options) {
    if (options.headless && options.screenshot.empty() && options.screens.empty()) {
        ScreenSettings::Apply();  // no surface, but the screen's safe area still follows the setting
        return true;
    }
    RenderOptions render;
    render.headless = options.headless;
    render.drawEachFrame = !options.headless;
    if (!RenderSystem::Get().Initialize(render)) return false;
    if (options.headless || !RenderSystem::Get().isHeadless()) return true;
    RenderSystem::Get().Shutdown();
    std::fprintf(stderr,
                 "knife-game: no display was found, so there is no window to play in.\n"
                 "Run it on a desktop, or without a window: --headless --autoplay 3 lets the automatic\n"
                 "thrower play three levels (see --help).\n");
    return false;
}

bool SceneExists(const std::string& scene) {
    if (!Project::Get().ScenePath(scene).empty()) return true;
    std::string names;
    for (const auto& [name, path] : Project::Get().scenes()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "knife-game: there is no scene '%s'; the scenes are: %s\n", scene.c_str(), names.c_str());
    return false;
}

bool Boot(AppOptions& options) {
    if (options.autoplay > 0 && options.dataDir.empty() && !UseFreshDataFolder(options)) return false;
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    if (!ApplySettings(options)) return false;
    if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
    Application::isBatchMode = options.headless;
    Application::targetFrameRate = 60;
    if (!Project::Get().Load()) return false;
    if (!options.scene.empty() && !SceneExists(options.scene)) return false;
    AudioEngine::Initialize();  // no device headless; the calls are still recorded
    if (!OpenDisplay(options)) return false;
    TextMeshLayout::Install();  // 3-D labels (the road map's level numbers) in the interface font
    if (!options.screens.empty() && !windowPictures.Start(options.screens)) return false;
    std::string scene = options.scene.empty() ? Project::Get().mainScene() : options.scene;
    if (!SceneManager::LoadScene(scene)) return false;
    if (!options.swipes.empty()) {
        swipeDriver = ScriptedSwipeDriver::RunScriptedSwipes(options.swipes);
        if (!swipeDriver) return false;
    }
    // Levels asked for are played directly; otherwise the main scene opens on its road map.
    if (options.autoplay > 0 || options.level > 0) {
        LevelRunner::Options run;
        run.autoplay = options.autoplay > 0;
        run.firstLevel = options.level;  // 0: the first not completed
        run.levelCount = options.autoplay == AppOptions::kAutoplayAll ? LevelRunner::ALL_LEVELS : options.autoplay;
        if (!levelRunner.Start(run)) return false;
        runningLevels = true;
    }
    return true;
}

// Outside services answer in real time while headless frames take microseconds: the next frame
// waits while a web request is in flight or a routine waits for an answer, and nothing has come
// back yet. Every wait ends (web requests and answers have time-outs), and the game sees the
// same frames whatever the latency.
bool AwaitingOutside() {
    return MainThreadDispatcher::PendingCount() == 0 &&
           (WebRequest::PendingCount() > 0 || RoutineScheduler::Main().AwaitingAnswer());
}

void WaitForOutsideAnswers() {
    while (!Application::quitRequested && AwaitingOutside()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// One frame, then the pictures of the windows that finished opening in it.
void StepFrame(float delta) {
    Player::Get().Step(delta);
    windowPictures.AfterFrame();
    if (runningLevels) levelRunner.AfterFrame();
}

void StepHeadless() {
    WaitForOutsideAnswers();
    StepFrame(kHeadlessDelta);
}

// Levels played headless: as fast as the machine goes, until every level has ended.
void RunLevelsHeadless(const AppOptions& options) {
    const long limit = options.frames >= 0 ? options.frames : 60L * 60 * 60;  // an hour of game time
    for (long i = 0; i < limit && !levelRunner.Finished() && !Application::quitRequested; ++i) StepHeadless();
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
        StepHeadless();
        int second = static_cast<int>(std::floor(Time::time + 1e-6));
        if (second > lastSecond) {
            lastSecond = second;
            std::printf("frame %d, %d s of game time\n", Time::frameCount, second);
            std::fflush(stdout);
        }
    }
}

// Real time in a window, until it is closed, the levels asked for have ended or the frame limit
// is reached.
void RunWindow(const AppOptions& options) {
    auto& render = RenderSystem::Get();
    render.WaitForNextFrame();
    while (!Application::quitRequested && !(runningLevels && levelRunner.Finished()) &&
           (options.frames < 0 || Time::frameCount < options.frames)) {
        float delta = render.WaitForNextFrame();
        StepFrame(delta);
    }
}

bool WriteTranscript(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : levelRunner.transcript()) out << line << '\n';
    out.close();
    if (out) return true;
    std::fprintf(stderr, "knife-game: could not write the transcript to '%s'\n", file.c_str());
    return false;
}

// False when something asked for (the screenshot, the transcript) could not be written.
bool Shutdown(const AppOptions& options) {
    bool written = true;
    if (!options.screenshot.empty()) {
        if (RenderSystem::Get().SaveScreenshot(options.screenshot)) {
            std::printf("screenshot: %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "knife-game: could not write the screenshot '%s'\n", options.screenshot.c_str());
            written = false;
        }
    }
    if (!options.transcript.empty()) written = WriteTranscript(options.transcript) && written;
    // Leaving the game is a loss of focus first, as on a phone: the game saves then.
    Player::Get().SetFocus(false);
    Player::Get().Quit();
    // Headless, the saves sent last still reach the cloud (each within its time-out).
    while (options.headless && WebRequest::PendingCount() > 0) {
        if (AwaitingOutside()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        MainThreadDispatcher::RunPending();
    }
    WebRequest::Shutdown();
    AudioEngine::Shutdown();
    RenderSystem::Get().Shutdown();
    std::printf("done: frame %d\n", Time::frameCount);
    return written;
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
    const bool levelsEnd = options.autoplay > 0 || options.level > 0;  // the run lasts until they end
    if (options.headless && levelsEnd) RunLevelsHeadless(options);
    else if (options.headless) RunHeadless(options);
    else RunWindow(options);
    const bool written = Shutdown(options);
    if (levelsEnd && options.headless && !levelRunner.Finished()) {
        std::fprintf(stderr, "knife-game: the levels did not finish within the frame limit\n");
        return 1;
    }
    if (!written) return 1;
    return levelsEnd ? levelRunner.ExitCode() : 0;
}
