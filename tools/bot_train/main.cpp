// train-bot: computes the automatic thrower's training data from the level content.
//
//   train-bot --out tuning/bot/TrainData [--assets DIR] [--chunks FOLDER [--slots N]]...
//             [--kill-scene SCENE]... [--knife TUNING] [--scan-budget N]
//
// For every place where the knife can rest in the levels (generated from the chunk folders,
// or the fixed kill levels), it tries swipes in a headless world and keeps, per place and
// situation, one that sticks the knife further right on wood, following where that leads.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/World.h"
#include "game/knife/BotTrainData.h"
#include "tools/bot_train/LevelFamilies.h"
#include "tools/bot_train/ThrowLab.h"

namespace {

struct Options {
    std::string assets;
    std::string out;
    std::string knife = "tuning/knives/KitchenKnife";
    std::string curve = "tuning/curves/SwipeForce";
    std::vector<ChunkFolderJob> chunks;
    std::vector<KillLevelJob> kills;
    int scanBudget = 400;
    bool ok = true;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        if (!hasValue) {
            o.ok = false;
        } else if (arg == "--assets") {
            o.assets = value;
        } else if (arg == "--out") {
            o.out = value;
        } else if (arg == "--knife") {
            o.knife = value;
        } else if (arg == "--chunks") {
            o.chunks.push_back({value, 3, 0});
        } else if (arg == "--slots" && !o.chunks.empty()) {
            o.chunks.back().slots = std::atoi(value.c_str());
        } else if (arg == "--kill-scene") {
            o.kills.push_back({value});
        } else if (arg == "--scan-budget") {
            o.scanBudget = std::atoi(value.c_str());
        } else {
            o.ok = false;
        }
        ++i;
    }
    if (o.out.empty() || (o.chunks.empty() && o.kills.empty())) o.ok = false;
    for (auto& job : o.chunks) job.scanBudget = o.scanBudget;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (!options.ok) {
        std::fputs("usage: train-bot --out ASSET [--assets DIR] [--chunks FOLDER [--slots N]]... "
                   "[--kill-scene SCENE]... [--knife TUNING] [--scan-budget N]\n",
                   stderr);
        return 2;
    }
    engine::Application::isBatchMode = true;
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    if (!options.assets.empty()) engine::Assets::SetRoot(options.assets);
    // The project's layers decide what the knife collides with.
    if (!engine::Project::Get().Load()) return 1;
    engine::World::Reset();
    engine::Player::Get().Reset();
    engine::Random::InitState(20240601);

    ThrowLab lab;
    if (!lab.Init(options.knife, options.curve)) return 1;
    BotTrainData data;
    for (const auto& job : options.chunks)
        if (!TrainChunkFolder(lab, job, data)) return 1;
    for (const auto& job : options.kills)
        if (!TrainKillLevel(lab, job, data)) return 1;

    std::string error;
    const std::string file = engine::Assets::FileOf(options.out).string();
    if (!data.SaveToFile(file, error)) {
        std::fprintf(stderr, "train-bot: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu positions\n", file.c_str(), data.data.size());
    return 0;
}
