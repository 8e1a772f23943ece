// The game's start from the main scene, headless (batch mode), and a steady frame of its menus.
//   StartupToRoadMap   from loading the main scene to the road map being open with its level
//                      buttons bound, in milliseconds of the machine's time (goal: under 300 ms);
//                      frames: how many simulated frames that took
//   EmptySceneFrame    the baseline: a frame of an empty world
//   MenuFrame          a frame with the road map, the main menu and the top bar open and the
//                      splash gone: heap allocations per steady frame (goal: 0); BENCH_TRACE=1
//                      under gdb stops at each one (bench/support/AllocationCounter.h)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageFiles.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/progression/screens/consent/AcceptGDPRWindow.h"
#include "game/progression/screens/mainmenu/MainMenuScreen.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/save/PersistanceManager.h"
#include "game/ui/TopBar.h"
#include "game/ui/UIController.h"
#include "game/ui/loading/SplashScreen.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 1200;
constexpr int kWarmFrames = 240;

const testing_support::TempFolder& GameData() {
    static const testing_support::TempFolder folder{"startup-bench"};
    return folder;
}

void FreshWorld() {
    World::Reset();
    Player::Get().Reset();
    GameData().Clear();
    DataFolder::Set(GameData().path());
    Settings::Reopen();
}

bool RoadMapOpen(const UIController* ui) {
    const RoadMapScreen* map = ui ? ui->roadMapScreen.get() : nullptr;
    return map && map->IsOpened() && map->GetRoadMapController() && !map->IsBusy();
}

// Loads the main scene and steps until its road map is open; the frames it took, or -1.
int StartToRoadMap(UIController*& ui) {
    SceneManager::LoadScene(Project::Get().mainScene());
    ui = DIContainer::Get<UIController>();
    for (int frames = 0; frames < kFrameLimit; ++frames) {
        if (RoadMapOpen(ui)) return frames;
        Player::Get().Step(kFrame);
    }
    return -1;
}

void StartupToRoadMap(benchmark::State& state) {
    Project::Get().Load();
    int frames = 0;
    for (auto _ : state) {
        FreshWorld();
        const auto start = std::chrono::steady_clock::now();
        UIController* ui = nullptr;
        frames = StartToRoadMap(ui);
        const auto end = std::chrono::steady_clock::now();
        if (frames < 0) {
            state.SkipWithError("the road map did not open");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["frames"] = frames;
    World::Reset();
}

void MeasureFrames(benchmark::State& state) {
    bench_support::tracing = std::getenv("BENCH_TRACE") != nullptr;
    const long long before = bench_support::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        Player::Get().Step(kFrame);
        ++frames;
    }
    bench_support::tracing = false;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames) : 0.0;
}

void EmptySceneFrame(benchmark::State& state) {
    FreshWorld();
    for (int i = 0; i < kWarmFrames; ++i) Player::Get().Step(kFrame);
    MeasureFrames(state);
}

void MenuFrame(benchmark::State& state) {
    Project::Get().Load();
    FreshWorld();
    UIController* ui = nullptr;
    if (StartToRoadMap(ui) < 0) {
        state.SkipWithError("the road map did not open");
        return;
    }
    // The first start asks for consent: the player accepts.
    for (int i = 0; i < kWarmFrames && !ui->acceptGdprWindow->IsOpened(); ++i) Player::Get().Step(kFrame);
    ui->acceptGdprWindow->Accept();
    for (int i = 0; i < kWarmFrames; ++i) Player::Get().Step(kFrame);
    // The device's advertising id comes from another thread after a while, and the analytics
    // take it in some frame: let it land before measuring, as the level benchmark does.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ui->persistanceManager && ui->persistanceManager->AnalitycsId().empty() &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Player::Get().Step(kFrame);
    }
    for (int i = 0; i < kWarmFrames; ++i) Player::Get().Step(kFrame);
    if (ui->splashScreen->gameObject()->activeSelf() || !ui->mainScreen->IsOpened() || !ui->topBar->IsOpened()) {
        state.SkipWithError("the menus are not up");
        return;
    }
    MeasureFrames(state);
    World::Reset();
}

}  // namespace

BENCHMARK(StartupToRoadMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    Application::isBatchMode = true;
    ImageFiles::Register();  // the interface's icons are SVG files, as in the game
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
