#include "tools/bot_train/LevelFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/SceneManager.h"
#include "game/flow/level/DifficultyLevelActivator.h"
#include "game/flow/level/LevelChunk.h"
#include "game/knife/BotTrainData.h"
#include "game/knife/Knife.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/geometry/CustomPivot.h"
#include "tools/bot_train/ThrowLab.h"
#include "tools/bot_train/TrainingSearch.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Names inside every chunk template, and of the neighbours' platforms next to it.
const std::string CHUNK = "Chunk";
const std::string START_PLATFORM = "Chunk/StartPlatform";
const std::string END_PLATFORM = "Chunk/EndPlatform";
const std::string PREVIOUS_END = "SeamPrev";   // the end platform of the chunk before
const std::string NEXT_START = "SeamNext";     // the start platform of the chunk after

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0 && (s.size() == prefix.size() || s[prefix.size()] == '/');
}

std::string Replace(const std::string& path, const std::string& prefix, const std::string& with) {
    return with + path.substr(prefix.size());
}

RestPose PlacedOn(const std::string& surface) {
    RestPose pose;
    pose.surface = surface;
    pose.placed = true;
    return pose;
}

struct ChunkContext {
    int context;
    std::string chunk;
    bool last;
};

// The difficulties that switch a template's parts differently, one of each.
std::vector<int> DistinctDifficulties(engine::GameObject* chunk) {
    std::vector<DifficultyLevelActivator*> activators = chunk->GetComponentsInChildren<DifficultyLevelActivator>(true);
    std::set<std::vector<bool>> seen;
    std::vector<int> out;
    for (int d = DifficultyLevel::MIN_LEVEL; d <= DifficultyLevel::MAX_LEVEL; ++d) {
        std::vector<bool> mask;
        for (const DifficultyLevelActivator* a : activators) mask.push_back(a->IsConditionSatisfied(d));
        if (seen.insert(mask).second) out.push_back(d);
    }
    return out;
}

engine::GameObject* CopyChild(engine::GameObject* chunk, const std::string& child, engine::Transform* parent,
                              const std::string& name, float dx) {
    engine::Transform* original = chunk->transform()->Find(child);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent);
    copy->SetName(name);
    copy->transform()->SetLocalPosition(original->localPosition() + Vector3(dx, 0, 0));
    return copy;
}

// One chunk, at one difficulty, last or not, with the neighbours' platforms beside it.
bool BuildChunkContext(ThrowLab& lab, int context, LevelChunk* original, int difficulty, bool last, float length) {
    engine::Transform* root = lab.At(context).root->transform();
    engine::GameObject* chunk = engine::Instantiate(original->gameObject(), root);
    chunk->SetName(CHUNK);
    chunk->transform()->SetLocalPosition(Vector3::zero());
    chunk->GetComponent<LevelChunk>()->Init(difficulty, last);
    engine::GameObject* before = CopyChild(original->gameObject(), "EndPlatform", root, PREVIOUS_END, -length);
    engine::GameObject* after = CopyChild(original->gameObject(), "StartPlatform", root, NEXT_START, length);
    if (!before || !after) return false;
    if (auto* end = before->GetComponent<ChunkEndPlatform>()) end->Init(false);
    lab.Finish(context);
    return true;
}

Landing ClassifyChunkLanding(const ChunkContext& c, const ThrowOutcome& o) {
    Landing l;
    if (!o.stuck) return l;
    const std::string& s = o.rest.surface;
    l.kind = Landing::Kind::Rest;
    l.pose = o.rest;
    if (StartsWith(s, END_PLATFORM)) {
        // The end platform with its finish target: on the last chunk any stick there wins.
        if (c.last) l.kind = Landing::Kind::Win;
        l.pose.surface = Replace(s, END_PLATFORM, PREVIOUS_END);
        l.shared = true;
    } else if (StartsWith(s, NEXT_START)) {
        l.pose.surface = Replace(s, NEXT_START, START_PLATFORM);
        l.shared = true;
    } else if (StartsWith(s, START_PLATFORM) || StartsWith(s, PREVIOUS_END)) {
        l.shared = true;
    }
    return l;
}

// Pivots of the wooden surfaces of one context: where a knife that missed is put back (the
// knife's own anchor, when it rests in the context, is not one of them).
std::vector<std::string> PivotSurfaces(ThrowLab& lab, int context) {
    std::vector<std::string> out;
    for (CustomPivot* p : lab.At(context).root->GetComponentsInChildren<CustomPivot>())
        if (!p->GetComponentInParent<Knife>()) out.push_back(lab.PathOf(context, p->transform()));
    return out;
}

}  // namespace

bool TrainChunkFolder(ThrowLab& lab, const ChunkFolderJob& job, BotTrainData& out) {
    std::vector<LevelChunk*> templates;
    for (engine::GameObject* go : engine::Assets::LoadAll<engine::GameObject>(job.folder))
        if (auto* chunk = go->GetComponent<LevelChunk>()) templates.push_back(chunk);
    if (templates.empty()) {
        engine::Log::Error("train-bot: no chunk templates in " + job.folder);
        return false;
    }
    const float length = templates.front()->rightAnchor.x - templates.front()->leftAnchor.x;
    std::vector<ChunkContext> chunkContexts;
    std::vector<int> all;
    for (LevelChunk* t : templates) {
        if (t->rightAnchor.x - t->leftAnchor.x != length || t->rightAnchor.y != t->leftAnchor.y) {
            engine::Log::Error("train-bot: " + t->gameObject()->name() + " is not as long and level as the others");
            return false;
        }
        for (int d : DistinctDifficulties(t->gameObject())) {
            for (bool last : {false, true}) {
                LabBounds bounds{-2.5f, length + 2.5f, -4.0f, 10.0f};
                const std::string label = t->gameObject()->name() + " d" + std::to_string(d) + (last ? " last" : "");
                const int c = lab.AddContext(label, bounds);
                if (!BuildChunkContext(lab, c, t, d, last, length)) return false;
                chunkContexts.push_back({c, t->gameObject()->name(), last});
                all.push_back(c);
            }
        }
    }
    std::printf("%s: %zu chunks, %zu contexts\n", job.folder.c_str(), templates.size(), all.size());

    TrainingSearch::Options options;
    options.sharedScanBudget = job.scanBudget;
    TrainingSearch search(lab, all, options);
    search.classify = [&](int context, const ThrowOutcome& o) {
        auto it = std::find_if(chunkContexts.begin(), chunkContexts.end(),
                               [&](const ChunkContext& c) { return c.context == context; });
        return ClassifyChunkLanding(*it, o);
    };
    // The level's start, the checkpoint and the pivots of the joint serve every context.
    search.AddStart(PlacedOn(CHUNK + "/StartPoint"), true, all);
    search.AddStart(PlacedOn(PREVIOUS_END + "/Checkpoint"), true, all);
    search.AddStart(PlacedOn(START_PLATFORM), true, all);
    search.AddStart(PlacedOn(PREVIOUS_END), true, all);
    // The chunk's own pivots serve the contexts that show them.
    for (const ChunkContext& c : chunkContexts)
        for (const std::string& surface : PivotSurfaces(lab, c.context))
            if (StartsWith(surface, CHUNK) && !StartsWith(surface, START_PLATFORM) && !StartsWith(surface, END_PLATFORM))
                search.AddStart(PlacedOn(surface), false, {c.context});
    search.Run();
    search.Report();

    // Records are kept per chunk template, in the chunk's space, so they serve it in any slot of
    // a level of any length. The joint's places lie on the end platform of whichever chunk came
    // before: they serve every template there.
    std::vector<std::string> keys;
    for (LevelChunk* t : templates) keys.push_back(job.folder + "/" + t->gameObject()->name());
    search.Export(out, [&](const TrainingSearch::Place& p, int context) {
        std::vector<TrainingSearch::Slot> slots;
        if (StartsWith(p.pose.surface, PREVIOUS_END)) {
            for (const std::string& key : keys) slots.push_back({key, Vector2(length, 0.0f)});
        } else {
            const auto it = std::find_if(chunkContexts.begin(), chunkContexts.end(),
                                         [&](const ChunkContext& c) { return c.context == context; });
            slots.push_back({job.folder + "/" + it->chunk, Vector2()});
        }
        return slots;
    });
    return true;
}

bool TrainKillLevel(ThrowLab& lab, const KillLevelJob& job, BotTrainData& out) {
    std::string error;
    auto data = engine::Assets::ReadJson(job.scene, &error);
    if (!data || !data->contains("roots") || (*data)["roots"].empty()) {
        engine::Log::Error("train-bot: " + job.scene + ": " + (error.empty() ? "no roots" : error));
        return false;
    }
    const engine::Json& root = (*data)["roots"][0];
    if (!root.contains("children")) return false;
    // The level's play area: the 2D box on its root.
    LabBounds bounds;
    for (const auto& component : root.value("components", engine::Json::array())) {
        if (component.value("type", std::string()) != "BoxCollider2D") continue;
        const auto offset = component.value("offset", std::vector<float>{0, 0});
        const auto size = component.value("size", std::vector<float>{0, 0});
        bounds = {offset[0] - size[0] / 2, offset[0] + size[0] / 2, offset[1] - size[1] / 2, offset[1] + size[1] / 2};
    }

    // Context j: the first j targets (left to right) are dead already.
    std::vector<int> all;
    std::vector<std::vector<float>> aliveX;  // per context, the x of each live target
    int targets = 0;
    for (int j = 0;; ++j) {
        const int c = lab.AddContext("kill " + std::to_string(j), bounds);
        engine::Transform* parent = lab.At(c).root->transform();
        for (const auto& child : root["children"]) {
            std::vector<std::string> errors;
            engine::GameObject* go = engine::SceneLoader::BuildObject(child, engine::SceneManager::GetActiveScene(),
                                                                      job.scene, &errors);
            for (const auto& e : errors) engine::Log::Error(e);
            if (go) go->transform()->SetParent(parent, false);
        }
        std::vector<DamagableObject*> found = lab.At(c).root->GetComponentsInChildren<DamagableObject>();
        std::sort(found.begin(), found.end(), [](const DamagableObject* a, const DamagableObject* b) {
            return a->transform()->position().x < b->transform()->position().x;
        });
        targets = static_cast<int>(found.size());
        std::vector<float> xs;
        for (int i = 0; i < targets; ++i) {
            if (i < j) found[static_cast<size_t>(i)]->gameObject()->SetActive(false);
            else xs.push_back(found[static_cast<size_t>(i)]->transform()->position().x - lab.At(c).origin.x);
        }
        lab.Finish(c);
        all.push_back(c);
        aliveX.push_back(xs);
        if (j + 1 >= targets) break;
    }
    std::printf("%s: %d targets, %zu contexts\n", job.scene.c_str(), targets, all.size());

    TrainingSearch::Options options;
    options.targetsAreGoals = true;
    options.minProgress = 0.8f;
    options.fallbackProgress = 0.3f;
    options.sharedScanBudget = 300;
    TrainingSearch search(lab, all, options);
    search.classify = [&](int context, const ThrowOutcome& o) {
        Landing l;
        const size_t j = static_cast<size_t>(std::find(all.begin(), all.end(), context) - all.begin());
        // Targets die from left to right: the level has no way past a live one.
        if (o.targetKilled && std::fabs(o.targetX - aliveX[j].front()) > 0.5f) return l;
        if (o.targetKilled && aliveX[j].size() <= 1) {
            l.kind = Landing::Kind::Win;  // the last live target died
            return l;
        }
        if (!o.stuck || o.stuckInTarget) return l;
        // The knife must not pass a target that is still alive.
        const size_t firstAlive = o.targetKilled ? 1 : 0;
        if (firstAlive < aliveX[j].size() && o.contact.x > aliveX[j][firstAlive]) return l;
        l.kind = Landing::Kind::Rest;
        l.pose = o.rest;
        l.shared = true;
        return l;
    };
    search.AddStart(PlacedOn("StartPoint"), true, all);
    for (const std::string& surface : PivotSurfaces(lab, all.front())) search.AddStart(PlacedOn(surface), true, all);
    search.Run();
    search.Report();
    // A fixed level's records are world positions.
    search.Export(out, [](const TrainingSearch::Place&, int) {
        return std::vector<TrainingSearch::Slot>{{std::string(), Vector2()}};
    });
    return true;
}
