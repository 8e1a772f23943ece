// train-bot: computes the automatic thrower's training data from the level content.
//
//   train-bot --out tuning/bot/TrainData [--assets DIR] [--chunks FOLDER]...
//             [--kill-scene SCENE]... [--knife TUNING] [--scan-budget N]
//   train-bot --check tuning/bot/TrainData [--assets DIR] <the jobs, as above>
//
// For every place where the knife can rest in the levels (generated from the chunk folders,
// or the fixed kill levels), it tries swipes in a headless world and keeps, per place and
// situation, one that sticks the knife further right on wood, following where that leads.
// A chunk's records are keyed by its template and kept in its own space, so they serve a
// generated level of any length and chunk order; a kill level's are world positions.
//
// Each job (a chunk folder or a kill level) runs in a fresh world from the same random seed,
// and its records follow the previous job's: a job gives the same records whatever is trained
// with it, so one job retrained alone (--check) must find its records, unchanged and in order,
// in the committed asset.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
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
    std::string check;  // compare with this asset instead of writing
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
        } else if (arg == "--check") {
            o.check = value;
        } else if (arg == "--knife") {
            o.knife = value;
        } else if (arg == "--chunks") {
            o.chunks.push_back({value, 0});
        } else if (arg == "--kill-scene") {
            o.kills.push_back({value});
        } else if (arg == "--scan-budget") {
            o.scanBudget = std::atoi(value.c_str());
        } else {
            o.ok = false;
        }
        ++i;
    }
    if (o.out.empty() == o.check.empty() || (o.chunks.empty() && o.kills.empty())) o.ok = false;
    for (auto& job : o.chunks) job.scanBudget = o.scanBudget;
    return o;
}

constexpr unsigned TRAINING_SEED = 20240601;

// One job in a world of its own: nothing of an earlier job (objects, physics pairs, the random
// sequence, the lab's grid) changes what it finds.
bool RunJob(const Options& options, const std::function<bool(ThrowLab&, BotTrainData&)>& train, BotTrainData& data) {
    engine::World::Reset();
    engine::Player::Get().Reset();
    engine::Random::InitState(TRAINING_SEED);
    ThrowLab lab;
    if (!lab.Init(options.knife, options.curve)) return false;
    BotTrainData part;
    if (!train(lab, part)) return false;
    data.data.insert(data.data.end(), part.data.begin(), part.data.end());
    return true;
}

// The records of an asset as JSON texts, each as a file holds it.
bool ReadRecords(const std::filesystem::path& file, std::vector<std::string>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json json = engine::Json::parse(text.str(), nullptr, false);
    if (!in || json.is_discarded() || !json.contains("data") || !json["data"].is_array()) {
        error = file.string() + ": not a training asset";
        return false;
    }
    for (const auto& record : json["data"]) out.push_back(record.dump());
    return true;
}

// The trained records must stand in the committed asset as one run, unchanged and in order.
int Check(const BotTrainData& data, const std::string& asset) {
    const auto trainedFile =
        std::filesystem::temp_directory_path() / ("train-bot-check-" + std::to_string(::getpid()) + ".json");
    std::string error;
    std::vector<std::string> trained, committed;
    const bool read = data.SaveToFile(trainedFile.string(), error) && ReadRecords(trainedFile, trained, error) &&
                      ReadRecords(engine::Assets::FileOf(asset), committed, error);
    std::filesystem::remove(trainedFile);
    if (!read) {
        std::fprintf(stderr, "train-bot: %s\n", error.c_str());
        return 1;
    }
    const auto at = std::search(committed.begin(), committed.end(), trained.begin(), trained.end());
    if (trained.empty() || at == committed.end()) {
        std::fprintf(stderr,
                     "train-bot: the %zu retrained records are not in %s as committed: the content or the physics "
                     "changed since it was trained; retrain it (README, \"Rebuilding the thrower's training data\")\n",
                     trained.size(), engine::Assets::FileOf(asset).string().c_str());
        return 1;
    }
    std::printf("%s: the %zu retrained records match records %td to %td\n", engine::Assets::FileOf(asset).string().c_str(),
                trained.size(), at - committed.begin(), at - committed.begin() + static_cast<std::ptrdiff_t>(trained.size()) - 1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (!options.ok) {
        std::fputs("usage: train-bot (--out ASSET | --check ASSET) [--assets DIR] [--chunks FOLDER]... "
                   "[--kill-scene SCENE]... [--knife TUNING] [--scan-budget N]\n",
                   stderr);
        return 2;
    }
    engine::Application::isBatchMode = true;
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    if (!options.assets.empty()) engine::Assets::SetRoot(options.assets);
    // The project's layers decide what the knife collides with.
    if (!engine::Project::Get().Load()) return 1;

    BotTrainData data;
    for (const auto& job : options.chunks)
        if (!RunJob(options, [&](ThrowLab& lab, BotTrainData& out) { return TrainChunkFolder(lab, job, out); }, data))
            return 1;
    for (const auto& job : options.kills)
        if (!RunJob(options, [&](ThrowLab& lab, BotTrainData& out) { return TrainKillLevel(lab, job, out); }, data))
            return 1;
    if (!options.check.empty()) return Check(data, options.check);

    std::string error;
    const std::string file = engine::Assets::FileOf(options.out).string();
    if (!data.SaveToFile(file, error)) {
        std::fprintf(stderr, "train-bot: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu positions\n", file.c_str(), data.data.size());
    return 0;
}
