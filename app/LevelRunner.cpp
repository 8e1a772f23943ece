#include "app/LevelRunner.h"

#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"
#include "game/core/PersistanceManager.h"
#include "game/flow/GameController.h"
#include "game/knife/AIInputSystem.h"
#include "game/knife/KnifeController.h"
#include "game/progression/economy/LevelData.h"
#include "game/progression/economy/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"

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
    if (options.autoplay) {
        if (!UseAutomaticThrower()) return false;
        engine::Random::InitState(AUTOPLAY_SEED);  // the same throws on every run
    }
    engine::RoutineScheduler::Main().Start(Run());
    return true;
}

bool LevelRunner::UseAutomaticThrower() {
    if (AIInputSystem::TakeOverInput()) return true;
    engine::Log::Error("[LevelRunner] the main scene has no automatic thrower");
    return false;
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
    if (number <= 0) {  // where the road map's play button would go
        int index = 0;
        set->FindFirstUncompleted(index, true);
        number = index + 1;
    }
    while (number <= (options.autoplay ? options.lastLevel : count)) {
        if (number > count) {
            std::printf("level %d: the set %s has only %d levels\n", number, set->name().c_str(), count);
            failed = true;
            break;
        }
        LevelData* level = &set->data[static_cast<size_t>(number - 1)];
        set->SetLastLevel(level);  // as the road map does when a level is chosen
        co_await PlayOne(level, number);
        if (failed && options.autoplay) break;
        if (!gameController) break;
        co_await gameController->UnloadLevel();
        // In a window a loss plays the level again, a win goes on to the next one, and past the
        // end of a set to the set the game moved on to.
        if (options.autoplay || lastWon) ++number;
        if (!options.autoplay && number > count) {
            set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
            if (!set || set->data.empty()) break;
            count = static_cast<int>(set->data.size());
            int index = 0;
            set->FindFirstUncompleted(index, true);
            number = index + 1;
        }
    }
    std::printf("wallet: %s\n", WalletText().c_str());
    std::fflush(stdout);
    finished = true;
}

engine::Routine LevelRunner::PlayOne(LevelData* level, int number) {
    const std::map<ResourceType, int> before = Snapshot(wallet.get());
    bool loaded = true;
    try {
        co_await gameController->PlayLevel(level);
    } catch (...) {
        loaded = false;
    }
    BaseGameLevel* root = gameController ? gameController->CurrentLevel() : nullptr;
    if (!loaded || !root) {
        std::printf("level %d (%s): could not be loaded from scene %s\n", number, level->id.c_str(),
                    level->masterLevel.c_str());
        std::fflush(stdout);
        failed = true;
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
    const char* result = ended ? (won ? "win" : "lose") : "stalled";
    if (!ended) failed = true;
    std::printf("level %d (%s): %s, %d throws, %.1f s, paid %s\n", number, level->id.c_str(), result, throws,
                seconds, PaidText(before, Snapshot(wallet.get())).c_str());
    std::fflush(stdout);
}

std::string LevelRunner::WalletText() const {
    std::string text;
    for (const auto& [type, count] : Snapshot(wallet.get())) {
        if (!text.empty()) text += ", ";
        text += std::string(ResourceTypeName(type)) + " " + std::to_string(count);
    }
    return text.empty() ? "empty" : text;
}
