/*
 * Drives levels as routines on the main scheduler, either straight through the game controller
 * (Run and PlayOne) or by tapping the interface (RunThroughInterface). Start looks up the scene's
 * objects and picks the routine; the caller then polls Finished and reads ExitCode and the
 * transcript. In autoplay, windows that finish opening are collected in settled, and the routines
 * clear entries before a tap so that only a later opening counts. AfterFrame has to run each
 * frame, since a routine that has tapped waits for the tapper's verdict. Failures set failed,
 * which is not reset.
 */
#include "app/LevelRunner.h"

#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/knife/AIInputSystem.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/screens/consent/AcceptGDPRWindow.h"
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"
#include "game/progression/screens/mainmenu/MainMenuScreen.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/save/PersistanceManager.h"
#include "game/ui/loading/LoadingWindow.h"
#include "game/ui/loading/SplashScreen.h"
#include "game/ui/windows/UIWindow.h"

namespace {

// A fixed seed, so that runs can be compared with one another; changing it changes the throws.
constexpr uint32_t AUTOPLAY_SEED = 20261227;
// Game seconds the interface may take to bring a screen up (loading a road map included).
constexpr double SCREEN_TIME_LIMIT = 60.0;
// Frames a control must keep its place on screen before it is tapped (the camera has come to rest).
constexpr int STILL_FRAMES = 3;

// Copies the counts, so a later snapshot can be compared with this one after the wallet has
// changed. Without a wallet the result is empty.
std::map<ResourceType, int> Snapshot(const ResourcesStorage* wallet) {
    std::map<ResourceType, int> counts;
    if (wallet && wallet->resources()) {
        for (const auto& [type, count] : *wallet->resources()) counts[type] = count;
    }
    return counts;
}

// Lists the change of each resource held afterwards. A type missing before counts from 0, so 50 to
// 80 of one and none to 2 of another gives 30 and 2; spending shows as a negative number, and
// unchanged types are left out.
std::string PaidText(const std::map<ResourceType, int>& before, const std::map<ResourceType, int>& after) {
    std::string text;
    for (const auto& [type, count] : after) {
        auto it = before.find(type);
        const int paid = count - (it == before.end() ? 0 : it->second);
        if (paid == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::string(ResourceTypeName(type)) + " " + std::to_string(paid);
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

// The wallet may be missing, which only empties the payment texts; the other three objects are
// required.
bool LevelRunner::Start(const Options& runOptions) {
    options = runOptions;
    gameController = DIContainer::Get<GameController>();
    knifeController = DIContainer::Get<KnifeController>();
    levelsManager = DIContainer::Get<LevelsManager>();
    wallet = DIContainer::Get<ResourcesStorage>();
    if (!gameController || !knifeController || !levelsManager) {
        engine::Log::Error("[LevelRunner] the main scene has no game controller, knife controller or levels manager");
        return false;
    }
    if (options.autoplay && !UseAutomaticThrower()) return false;
    if (options.autoplay) {
        // Subscribed before the routine starts. IsSettled knows only openings heard here, so Start
        // has to be called before the first windows finish opening.
        windowOpened = UIWindow::AnyOpened().Track(
            UIWindow::AnyOpened().Subscribe([this](UIWindow* window) { settled.insert(window); }));
        engine::RoutineScheduler::Main().Start(RunThroughInterface());
    } else {
        engine::RoutineScheduler::Main().Start(Run());
    }
    return true;
}

bool LevelRunner::UseAutomaticThrower() {
    if (AIInputSystem::TakeOverInput()) return true;
    engine::Log::Error("[LevelRunner] the main scene has no automatic thrower");
    return false;
}

// Flushed line by line, so progress shows at once even when the output is piped.
void LevelRunner::Report(const std::string& line) {
    transcript_.push_back(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

engine::Routine LevelRunner::Run() {
    // Waits for the save, since the current set and the completed levels are read from it next.
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) co_await persistance->IfLoaded();
    LevelsData* set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
    if (!set || set->data.empty()) {
        engine::Log::Error("[LevelRunner] the current level set has no levels");
        // finished has to be set on each way out of the routine, because the caller polls it to
        // know when to stop.
        failed = finished = true;
        co_return;
    }
    int count = static_cast<int>(set->data.size());
    int number = options.firstLevel;
    if (number > count) {
        std::fprintf(stderr, "knife-game: there is no level %d: the level set %s has %d levels\n", number,
                     set->name().c_str(), count);
        failed = finished = true;
        co_return;
    }
    if (number <= 0) {  // where the road map's play button would go
        int index = 0;
        // The index found is 0-based while number is 1-based: index 4 plays level 5.
        set->FindFirstUncompleted(index, true);
        number = index + 1;
    }
    while (true) {
        LevelData* level = &set->data[static_cast<size_t>(number - 1)];
        set->SetLastLevel(level);  // as the road map does when a level is chosen
        co_await PlayOne(set, level, number);
        // A level that stalled or did not load ends the run here, without being unloaded or tried
        // again.
        if (!lastEnded || !gameController) break;
        // A loss plays the level again in a window; otherwise the road goes on to the next level
        // and, past the end of a set, to the set the game moved on to (a win has switched it).
        LevelsData* nextSet = set;
        // In a set of 20, losing level 20 gives 20 again; winning it gives 21, which is past the
        // end, so the current set is asked for afresh.
        int next = lastWon ? number + 1 : number;
        if (next > count) {
            nextSet = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
            if (nextSet && nextSet->data.empty()) nextSet = nullptr;
            int index = 0;
            if (nextSet) nextSet->FindFirstUncompleted(index, true);
            next = index + 1;
        }
        // The played level is unloaded before the loop loads another, and also when no set
        // follows.
        co_await gameController->UnloadLevel();
        if (!nextSet) break;
        set = nextSet;
        count = static_cast<int>(set->data.size());
        number = next;
    }
    Report("wallet: " + WalletText());
    finished = true;
}

// Plays one level from load to result and leaves the outcome in lastWon and lastEnded, which Run
// reads to choose what comes next.
engine::Routine LevelRunner::PlayOne(LevelsData* set, LevelData* level, int number) {
    const std::map<ResourceType, int> before = Snapshot(wallet.get());
    const std::string name = set->name() + " " + std::to_string(number) + " (" + level->id + ")";
    bool loaded = true;
    // An exception from the load becomes a flag, so that it and a load that leaves no current
    // level share one report.
    try {
        co_await gameController->PlayLevel(level);
    } catch (...) {
        loaded = false;
    }
    BaseGameLevel* root = gameController ? gameController->CurrentLevel() : nullptr;
    if (!loaded || !root) {
        Report(name + ": could not be loaded from scene " + level->masterLevel);
        failed = true;
        lastEnded = false;
        co_return;
    }

    int throws = 0;
    bool ended = false;
    bool won = false;
    KnifeController* knives = knifeController.get();
    // Subscribed before StartLevel, so that not even the first throw is missed. The handlers write
    // to locals of this routine, so both have to be removed before it returns.
    const engine::SubscriptionId throwId =
        knives->KnifeThrowed.Subscribe([&throws](Knife*, engine::Vector2, float) { ++throws; });
    const engine::SubscriptionId finishId = gameController->LevelFinished.Subscribe(
        [&ended, &won](BaseGameLevel*, KnifeData*, bool isWin) {
            ended = true;
            won = isWin;
        });

    const double start = engine::Time::time;
    root->StartLevel();  // the in-level screen would start it
    co_await engine::WaitUntil(
        [&] { return ended || !gameController || engine::Time::time - start > options.levelTimeLimit; });
    // The references are tested again because the scene's objects may have gone during the wait.
    if (knifeController) knifeController->KnifeThrowed.Unsubscribe(throwId);
    if (gameController) gameController->LevelFinished.Unsubscribe(finishId);

    const double seconds = engine::Time::time - start;
    lastWon = won;
    lastEnded = ended;
    const char* result = ended ? (won ? "win" : "lose") : "stalled";
    // A loss is not a failure here: the player may lose and play the level again. Only a stall is.
    if (!ended) failed = true;
    char timeText[32];
    std::snprintf(timeText, sizeof timeText, "%.1f s", seconds);
    Report(name + ": " + result + ", " + std::to_string(throws) + " throws, " + timeText + ", paid " +
           PaidText(before, Snapshot(wallet.get())));
}

// ---- autoplay through the interface ----

void LevelRunner::Fail(const std::string& message) {
    // Goes to stderr and the transcript, but not to stdout as Report does. It only records the
    // failure; the calling routine has to leave by itself.
    std::fprintf(stderr, "knife-game: autoplay: %s\n", message.c_str());
    transcript_.push_back("failed: " + message);
    failed = true;
}

template <class T>
bool LevelRunner::IsSettled() const {
    const T* window = engine::FindObjectOfType<T>();
    // A window that opened may have closed since, so its present state is checked as well as its
    // entry in settled.
    return window && window->IsOpened() && settled.count(window) > 0;
}

// Looks once a frame until the screens are ready or the time is up. On each way out with ok false,
// Fail has already been called, so callers just stop.
engine::Routine LevelRunner::ReachRoadMap(bool& ok) {
    ok = false;
    const double start = engine::Time::time;
    while (engine::Time::time - start < SCREEN_TIME_LIMIT) {
        if (IsSettled<AcceptGDPRWindow>()) {
            // A fresh save asks for the privacy consent first, as it asks a player.
            bool tapped = false;
            // Forgotten before the tap, or the next turn of the loop could find the closing window
            // still settled and tap it again.
            Forget(engine::FindObjectOfType<AcceptGDPRWindow>());  // it closes now
            co_await TapWhenStill("AcceptButton", tapped);
            if (!tapped) co_return;
            continue;
        }
        // The road map may already be open beneath a splash or loading window, which would take
        // the tap instead.
        const bool covered = engine::FindObjectOfType<SplashScreen>() || engine::FindObjectOfType<LoadingWindow>();
        if (!covered && IsSettled<RoadMapScreen>() && IsSettled<MainMenuScreen>()) {
            ok = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
    Fail("the road map and the main menu did not open within " + std::to_string(static_cast<int>(SCREEN_TIME_LIMIT)) +
         " s");
}

// The name is taken by value so that the routine keeps its own copy across frames; ok refers to a
// local of the awaiting routine.
engine::Routine LevelRunner::TapWhenStill(std::string name, bool& ok) {
    ok = false;
    // No position on screen is near (-1, -1), so the first reading never counts as still, and a
    // tap needs at least four readings.
    engine::Vector2 last{-1, -1};
    int still = 0;
    std::string error;
    const double start = engine::Time::time;
    while (still < STILL_FRAMES) {
        if (engine::Time::time - start > SCREEN_TIME_LIMIT) {
            Fail("'" + name + "' did not come to rest on screen" + (error.empty() ? "" : ": " + error));
            co_return;
        }
        co_await engine::NextFrame();
        engine::Vector2 at;
        const engine::GameObject* control = ControlTapper::FindControl(name);
        if (!control || !ControlTapper::ScreenPositionOf(control, at, error)) {
            still = 0;
            continue;
        }
        // Squared distance, so the limit is half a pixel per frame: a move of 0.3 gives 0.09 and
        // counts as still, one of 0.6 gives 0.36 and starts the count again.
        still = (at - last).sqrMagnitude() < 0.25f ? still + 1 : 0;
        last = at;
    }
    // A tap refused at once leaves the state Failed, so the check below handles it like a tap that
    // missed.
    if (tapper.Tap(name)) co_await engine::WaitUntil([this] { return tapper.state() != ControlTapper::State::Waiting; });
    if (tapper.state() != ControlTapper::State::Hit) {
        Fail(tapper.message());
        co_return;
    }
    Report(tapper.message());  // "tapped Level3": the transcript shows the way to each level
    ok = true;
}

// Each turn of the loop goes from the road map through knife selection and the level, and the next
// turn begins by waiting for the road map to return. Each break leads to the wallet line and
// finished at the end.
engine::Routine LevelRunner::RunThroughInterface() {
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) co_await persistance->IfLoaded();
    LevelsData* previousSet = nullptr;
    int previousNumber = 0;
    int played = 0;
    bool seeded = false;
    while (played < options.levelCount) {
        bool ok = false;
        co_await ReachRoadMap(ok);
        if (!ok) break;
        LevelsData* set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
        if (!set || set->data.empty()) {
            Fail("the current level set has no levels");
            break;
        }
        int index = 0;
        set->FindFirstUncompleted(index, true);
        const int number = index + 1;
        // Past the last level of the last set the road map offers that level again: the road ends.
        if (set == previousSet && number == previousNumber) {
            // Reaching the end is what ALL_LEVELS asks for, so it does not fail. A counted run
            // falls short: 5 asked and 3 played reports "3 of 5" and fails.
            if (options.levelCount != ALL_LEVELS) {
                Report("the road ends after " + set->name() + " level " + std::to_string(number) + ", " +
                       std::to_string(played) + " of " + std::to_string(options.levelCount) + " levels played");
                failed = true;
            }
            break;
        }
        LevelData* level = &set->data[static_cast<size_t>(index)];
        const std::map<ResourceType, int> before = Snapshot(wallet.get());

        // Emptied before the tap, so a knife selection opened for an earlier level cannot pass for
        // the one this tap brings up.
        settled.clear();
        co_await TapWhenStill("Level" + std::to_string(number), ok);
        if (!ok) break;
        const double asked = engine::Time::time;
        co_await engine::WaitUntil([this, asked] {
            return IsSettled<CharacterSelectionScreen>() || engine::Time::time - asked > SCREEN_TIME_LIMIT;
        });
        if (!IsSettled<CharacterSelectionScreen>()) {
            Fail("the knife selection did not open after the tap on Level" + std::to_string(number));
            break;
        }

        // What the level does from its start on is counted from the frame it is initialised.
        int throws = 0;
        bool started = false, ended = false, won = false;
        double start = 0.0;
        // Subscribed before Play is tapped, since the level may start during that tap. The
        // subscriptions are declared after the counters they write to, so they are destroyed first
        // at the end of each turn.
        engine::Subscription initialised = gameController->LevelInitialized.Track(
            gameController->LevelInitialized.Subscribe([&](BaseGameLevel*) {
                started = true;
                start = engine::Time::time;
            }));
        engine::Subscription thrown = knifeController->KnifeThrowed.Track(knifeController->KnifeThrowed.Subscribe(
            [&](Knife*, engine::Vector2, float) { ++throws; }));
        engine::Subscription finishing = gameController->LevelFinished.Track(
            gameController->LevelFinished.Subscribe([&](BaseGameLevel*, KnifeData*, bool isWin) {
                ended = true;
                won = isWin;
            }));
        // Seeded once, just before the first Play tap, so random numbers drawn earlier in the
        // menus do not shift the throws. Later levels carry on the same sequence.
        if (!seeded) engine::Random::InitState(AUTOPLAY_SEED);  // the same throws on every run
        seeded = true;

        // Also drops the road map and the main menu, so the next ReachRoadMap waits for them to
        // open again after the level.
        settled.clear();
        co_await TapWhenStill("Play", ok);
        if (!ok) break;
        const double tapped = engine::Time::time;
        // Two limits apply in turn: loading has SCREEN_TIME_LIMIT from the tap, and the level has
        // levelTimeLimit from its initialisation, so a slow load takes nothing from its playing
        // time.
        co_await engine::WaitUntil([&] {
            if (!gameController) return true;
            if (!started) return engine::Time::time - tapped > SCREEN_TIME_LIMIT;
            return ended || engine::Time::time - start > options.levelTimeLimit;
        });
        const std::string name = set->name() + " " + std::to_string(number) + " (" + level->id + ")";
        if (!started) {
            Report(name + ": could not be loaded from scene " + level->masterLevel);
            failed = true;
            break;
        }
        const std::map<ResourceType, int> after = Snapshot(wallet.get());
        // Stalled levels count as played too; one that never started has already left the loop.
        ++played;
        const char* result = ended ? (won ? "win" : "lose") : "stalled";
        if (!won) failed = true;  // its throws are the same on every run: a loss is a change to look at
        char timeText[32];
        std::snprintf(timeText, sizeof timeText, "%.1f s", engine::Time::time - start);
        Report(name + ": " + result + ", " + std::to_string(throws) + " throws, " + timeText + ", paid " +
               PaidText(before, after));
        // After a stall the level is still running and the road map will not come back, so the
        // loop stops here.
        if (!ended) break;
        previousSet = set;
        previousNumber = number;
    }
    // The run ends on the road map the last level went back to.
    if (!failed) {
        bool back = false;
        // back is not read: if the road map does not return, Fail has set failed, and that decides
        // the exit code.
        co_await ReachRoadMap(back);
    }
    Report("wallet: " + WalletText());
    finished = true;
}

// Reads the wallet as it is now; a missing wallet gives "empty", like one that holds nothing.
std::string LevelRunner::WalletText() const {
    std::string text;
    for (const auto& [type, count] : Snapshot(wallet.get())) {
        if (!text.empty()) text += ", ";
        text += std::string(ResourceTypeName(type)) + " " + std::to_string(count);
    }
    return text.empty() ? "empty" : text;
}
