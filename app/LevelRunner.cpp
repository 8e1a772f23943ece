#include "app/LevelRunner.h"

#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/knife/AIInputSystem.h"
#include "game/knife/CameraController.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/save/PersistanceManager.h"

namespace {

constexpr uint32_t AUTOPLAY_SEED = 20261227;

std::map<ResourceType, int> Snapshot(const ResourcesStorage* wallet) {
    std::map<ResourceType, int> counts;
    if (wallet && wallet->resources()) {
        for (const auto& [type, count] : *wallet->resources()) counts[type] = count;
    }
    return counts;
}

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
    engine::RoutineScheduler::Main().Start(Run());
    return true;
}

bool LevelRunner::UseAutomaticThrower() {
    if (AIInputSystem::TakeOverInput()) return true;
    engine::Log::Error("[LevelRunner] the main scene has no automatic thrower");
    return false;
}

void LevelRunner::Report(const std::string& line) {
    transcript_.push_back(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

engine::Routine LevelRunner::Run() {
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) co_await persistance->IfLoaded();
    LevelsData* set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
    if (!set || set->data.empty()) {
        engine::Log::Error("[LevelRunner] the current level set has no levels");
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
        set->FindFirstUncompleted(index, true);
        number = index + 1;
    }
    if (options.autoplay) engine::Random::InitState(AUTOPLAY_SEED);  // the same throws on every run
    int played = 0;
    while (true) {
        LevelData* level = &set->data[static_cast<size_t>(number - 1)];
        set->SetLastLevel(level);  // as the road map does when a level is chosen
        co_await PlayOne(set, level, number);
        ++played;
        if (!lastEnded || !gameController) break;
        // A loss plays the level again in a window; otherwise the road goes on to the next level
        // and, past the end of a set, to the set the game moved on to (a win has switched it).
        LevelsData* nextSet = set;
        int next = options.autoplay || lastWon ? number + 1 : number;
        if (next > count) {
            nextSet = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
            const bool roadGoesOn = nextSet && !nextSet->data.empty() && (!options.autoplay || nextSet != set);
            if (!roadGoesOn) nextSet = nullptr;
            int index = 0;
            if (nextSet) nextSet->FindFirstUncompleted(index, true);
            next = index + 1;
        }
        const bool done = options.autoplay && (played == options.levelCount || !nextSet);
        if (done && played < options.levelCount && options.levelCount != ALL_LEVELS) {
            Report("the road ends after " + set->name() + " level " + std::to_string(count) + ", " +
                   std::to_string(played) + " of " + std::to_string(options.levelCount) + " levels played");
            failed = true;
        }
        if (done) {
            // The last level stays on screen as it ended (a win turns the game camera off for the
            // win screen, which does not exist yet): it is what a picture of the end shows.
            if (auto* camera = DIContainer::Get<CameraController>()) camera->SetActive(true);
            break;
        }
        co_await gameController->UnloadLevel();
        if (!nextSet) break;
        set = nextSet;
        count = static_cast<int>(set->data.size());
        number = next;
    }
    Report("wallet: " + WalletText());
    finished = true;
}

engine::Routine LevelRunner::PlayOne(LevelsData* set, LevelData* level, int number) {
    const std::map<ResourceType, int> before = Snapshot(wallet.get());
    const std::string name = set->name() + " " + std::to_string(number) + " (" + level->id + ")";
    bool loaded = true;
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
    if (knifeController) knifeController->KnifeThrowed.Unsubscribe(throwId);
    if (gameController) gameController->LevelFinished.Unsubscribe(finishId);

    const double seconds = engine::Time::time - start;
    lastWon = won;
    lastEnded = ended;
    const char* result = ended ? (won ? "win" : "lose") : "stalled";
    // Autoplay must win: its throws are the same on every run, so a loss is a change to look at.
    if (!ended || (options.autoplay && !won)) failed = true;
    char timeText[32];
    std::snprintf(timeText, sizeof timeText, "%.1f s", seconds);
    Report(name + ": " + result + ", " + std::to_string(throws) + " throws, " + timeText + ", paid " +
           PaidText(before, Snapshot(wallet.get())));
}

std::string LevelRunner::WalletText() const {
    std::string text;
    for (const auto& [type, count] : Snapshot(wallet.get())) {
        if (!text.empty()) text += ", ";
        text += std::string(ResourceTypeName(type)) + " " + std::to_string(count);
    }
    return text.empty() ? "empty" : text;
}
