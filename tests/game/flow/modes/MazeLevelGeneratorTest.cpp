/*
 * Checks how a level is built from chunk templates: shuffled, placed end to end, given shares of a
 * difficulty budget, and stocked with pickups. The fixture writes JSON templates to a temporary
 * folder that serves as the asset root, runs the generator on a bare level, and reads the outcome
 * from the generated info and from the objects' active flags. Tests that depend on the order seed
 * the engine's random twice, once to predict the shuffle and once before generating. Two table
 * tests at the end of their sections call the splitting of the difficulty and of the pickups
 * directly, without templates.
 */
#include "game/flow/modes/MazeLevelGenerator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/flow/level/LevelChunk.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/progression/data/LevelData.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "game/world/pickups/ResourcesSpawner.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// The anchors are in the chunk's own space; the generator joins one chunk's right anchor to the
// next one's left. Text in extraChildren has to begin with a comma because it follows another
// child in the JSON.
struct ChunkShape {
    std::string name;
    Vector2 left;
    Vector2 right;
    std::string extraChildren;  // JSON objects appended to the root's children
};

std::string Vec(Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// A chunk template: a start point, an end platform with its checkpoint and finish, and one
// child "D<k>" per difficulty k that only a chunk of difficulty k shows.
std::string ChunkJson(const ChunkShape& shape) {
    std::string markers;
    // Seven markers, 0 to 6, cover the whole range of difficulties, so exactly one should stay
    // active in a generated chunk.
    for (int k = 0; k <= 6; ++k) {
        if (k) markers += ", ";
        markers += R"({"name": "D)" + std::to_string(k) +
                   R"(", "components": [{"type": "DifficultyLevelActivator", "condition": 0, "difficulty": )" +
                   std::to_string(k) + "}]}";
    }
    return R"({"name": ")" + shape.name + R"(",
        "components": [{"type": "LevelChunk", "startPoint": {"ref": "start"},
                        "leftAnchor": )" + Vec(shape.left) + R"(, "rightAnchor": )" + Vec(shape.right) + R"(}],
        "children": [
            {"name": "Start", "id": "start", "transform": {"position": [1, 2, 0]}},
            {"name": "End", "components": [{"type": "ChunkEndPlatform",
                "checkpointObject": {"ref": "cp"}, "finishObject": {"ref": "fin"}}],
             "children": [{"name": "Checkpoint", "id": "cp"}, {"name": "Finish", "id": "fin"}]},
            {"name": "Difficulty", "children": [)" + markers + "]}" + shape.extraChildren + R"(
        ]})";
}

// The level is a bare component on an object, without a running game around it, because the
// generator only needs somewhere to hang chunks and a start point to set.
class MazeLevelGeneratorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Assets::SetRoot(temp.path());
        level = engine::GameObject::Create("Level")->AddComponent<MazeGameMode>();
    }
    void TearDown() override {
        // The asset root is set for the whole process, so it is put back before later tests load
        // anything.
        engine::Assets::SetRoot(engine::Assets::DefaultRoot());
        TestWorld::TearDown();
    }

    void WriteChunk(const std::string& folder, const ChunkShape& shape) {
        temp.Write(fs::path(folder) / (shape.name + ".json"), ChunkJson(shape));
    }
    // Four templates with anchors of their own.
    void WriteFour(const std::string& folder) {
        WriteChunk(folder, {"A", {-2, 0}, {3, 1}, ""});
        WriteChunk(folder, {"B", {-1, -1}, {4, 0.5f}, ""});
        WriteChunk(folder, {"C", {0, 2}, {6, 2}, ""});
        WriteChunk(folder, {"D", {-3, 0.25f}, {2, -1}, ""});
    }
    // Chunks past the number of templates are allowed; delta is added to the level's difficulty
    // before it is split.
    static LevelData Data(const std::string& folder, int chunks, int delta = 0) {
        LevelData data;
        data.chunksFolder = folder;
        data.chunksCount = chunks;
        data.difficultyDelta = delta;
        return data;
    }
    // The order the engine's random gives the shuffle of names from this seed: each entry
    // swaps with one drawn uniformly from the whole list.
    static std::vector<std::string> ShuffledFrom(uint32_t seed, std::vector<std::string> names) {
        // Seeding here makes the prediction repeatable, but the draws below move the generator on,
        // so a test has to seed again before it generates.
        engine::Random::InitState(seed);
        const int n = static_cast<int>(names.size());
        // The range is the whole list at each step, not just the rest of it. Narrowing it would
        // draw other indices and predict another order than the generator's.
        for (int i = 0; i < n; ++i) std::swap(names[i], names[engine::Random::Range(0, n)]);
        return names;
    }
    // The difficulty a chunk was given, read from the one marker it shows; -1 when not exactly one.
    static int ShownDifficulty(LevelChunk* chunk) {
        int shown = -1;
        int count = 0;
        for (auto* marker : chunk->transform()->Find("Difficulty")->children()) {
            if (!marker->gameObject()->activeSelf()) continue;
            shown = std::stoi(marker->gameObject()->name().substr(1));
            ++count;
        }
        // None or several active markers give -1, which is not a valid share, so a broken
        // activator fails the comparison instead of passing by luck.
        return count == 1 ? shown : -1;
    }
    static bool Shows(LevelChunk* chunk, const char* path) {
        return chunk->transform()->Find(path)->gameObject()->activeSelf();
    }
    static void ExpectNear(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }
    // Takes the record by reference because the info keeps its address, so the record has to
    // outlive the checks. The info is shared by all calls in a test, and each call has to
    // overwrite what the last one left.
    std::vector<LevelChunk*> Generate(LevelData& data, int difficulty = 6) {
        MazeLevelGenerator::Generate(level, &data, difficulty, info);
        return info.Chunks();
    }

    testing_support::TempFolder temp{"knife-chunks"};
    MazeGameMode* level = nullptr;
    GeneratedLevelInfo info;
};

TEST_F(MazeLevelGeneratorTest, StringsShuffledTemplatesAnchorToAnchorWithTheirShares) {
    WriteFour("chunks/jungle");
    const std::vector<std::string> order = ShuffledFrom(77, {"A", "B", "C", "D"});
    // If the seed left the list as it was, the test could not tell a shuffled level from an
    // unshuffled one.
    ASSERT_NE(order, (std::vector<std::string>{"A", "B", "C", "D"})) << "pick a seed that moves the templates";
    LevelData data = Data("chunks/jungle", 3);

    // The same seed again, since the prediction used up draws. The generator has to draw nothing
    // before its shuffle, or the names below stop matching.
    engine::Random::InitState(77);
    std::vector<LevelChunk*> chunks = Generate(data);

    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(info.GetLevelData(), &data);
    // The budget is 6 over 3 chunks: 6 / 3 gives 2 and leaves 4, 4 / 3 gives 1 and leaves 3, and
    // the last chunk takes that 3.
    const std::vector<int> shares = {2, 1, 3};
    for (size_t i = 0; i < chunks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i]->gameObject()->name(), "chunks/jungle/" + order[i]);
        EXPECT_EQ(chunks[i]->transform()->parent(), level->transform());
        EXPECT_EQ(ShownDifficulty(chunks[i]), shares[i]);
        // Only the last chunk ends in a finish; the ones before it end in a checkpoint.
        const bool last = i + 1 == chunks.size();
        EXPECT_EQ(Shows(chunks[i], "End/Finish"), last);
        EXPECT_EQ(Shows(chunks[i], "End/Checkpoint"), !last);
        // The first chunk starts at the origin and the rest follow in both axes. If B came right
        // after A, A would end at (5, 1), and B, whose left anchor is (-1, -1), would have its
        // root at (6, 2).
        if (i == 0) ExpectNear(chunks[i]->LeftWorldAnchor(), {0, 0});
        else ExpectNear(chunks[i]->LeftWorldAnchor(), chunks[i - 1]->RightWorldAnchor());
    }
    // The level's start comes from the first chunk, replacing whatever was set on it before.
    EXPECT_EQ(level->StartPoint(), chunks[0]->StartPoint());
    EXPECT_EQ(chunks[2]->FinishPoint(), chunks[2]->transform()->Find("End/Finish"));
}

TEST_F(MazeLevelGeneratorTest, ChunksPastTheTemplatesAreCopiesOfTheFirstShuffled) {
    WriteChunk("chunks/few", {"A", {-1, 0}, {1, 0}, ""});
    WriteChunk("chunks/few", {"B", {-2, 0}, {2, 0}, ""});
    const std::vector<std::string> order = ShuffledFrom(5, {"A", "B"});
    LevelData data = Data("chunks/few", 5);

    engine::Random::InitState(5);
    std::vector<LevelChunk*> chunks = Generate(data);

    ASSERT_EQ(chunks.size(), 5u);
    // Both templates are used once in shuffled order; after that the first one is repeated rather
    // than the list started over.
    const std::vector<std::string> expected = {order[0], order[1], order[0], order[0], order[0]};
    // The divisor stays 5: 6 / 5 gives 1, 5 / 5 gives 1, 4 / 5 gives 0 twice, and the last chunk
    // takes the 4 that remain.
    const std::vector<int> shares = {1, 1, 0, 0, 4};
    for (size_t i = 0; i < chunks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i]->gameObject()->name(), "chunks/few/" + expected[i]);
        EXPECT_EQ(ShownDifficulty(chunks[i]), shares[i]);
        EXPECT_EQ(Shows(chunks[i], "End/Finish"), i == 4);
        if (i > 0) ExpectNear(chunks[i]->LeftWorldAnchor(), chunks[i - 1]->RightWorldAnchor());
    }
}

struct BudgetCase {
    int difficulty;
    int delta;
    int chunks;
    std::vector<int> shown;  // the difficulties the chunks show, clamped to 0..6
};

// Reuses the generator fixture, so each row runs against real templates and is judged by the
// markers the chunks show.
class ChunkDifficultyTest : public MazeLevelGeneratorTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(ChunkDifficultyTest, ChunksShowTheirShareOfTheBudget) {
    WriteFour("chunks/set");
    LevelData data = Data("chunks/set", GetParam().chunks, GetParam().delta);
    std::vector<LevelChunk*> chunks = Generate(data, GetParam().difficulty);
    std::vector<int> shown;
    for (LevelChunk* chunk : chunks) shown.push_back(ShownDifficulty(chunk));
    EXPECT_EQ(shown, GetParam().shown);
}

// A difficulty of 9 is cut to 6 and splits into 3 and 3, where an uncut 9 would give 4 and 5. A
// delta of 4 on 6 makes 10, more than a chunk can show, so the single chunk shows 6.
INSTANTIATE_TEST_SUITE_P(Budgets, ChunkDifficultyTest,
                         ::testing::Values(BudgetCase{6, 0, 3, {2, 1, 3}}, BudgetCase{6, 0, 4, {1, 1, 1, 3}},
                                           BudgetCase{6, 0, 2, {3, 3}},
                                           BudgetCase{9, 0, 2, {3, 3}},      // the level is clamped first
                                           BudgetCase{3, 3, 2, {3, 3}},      // the delta adds after the clamp
                                           BudgetCase{0, -4, 3, {0, 0, 0}},  // negative shares read as 0
                                           BudgetCase{6, 4, 1, {6}}),
                         [](const auto& info) {
                             return testing_support::CaseName("difficulty", info.param.difficulty, "delta",
                                                              info.param.delta, "chunks", info.param.chunks);
                         });

struct SplitCase {
    int budget;
    int chunks;
    std::vector<int> shares;
};

class SplitDifficultyTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDifficultyTest, TheDivisorStaysTheChunkCountWhileTheBudgetShrinks) {
    // The raw shares are compared here, before any clamping, so negative values stay visible.
    EXPECT_EQ(MazeLevelGenerator::SplitDifficulty(GetParam().budget, GetParam().chunks), GetParam().shares);
}

// Shares round down, also below zero: -4 over 3 gives -2 and leaves -2, then -2 / 3 gives -1, and
// the last takes -1. Plain integer division in C++ would cut towards zero and start with -1.
INSTANTIATE_TEST_SUITE_P(Table, SplitDifficultyTest,
                         ::testing::Values(SplitCase{6, 3, {2, 1, 3}}, SplitCase{6, 4, {1, 1, 1, 3}},
                                           SplitCase{6, 2, {3, 3}}, SplitCase{6, 1, {6}},
                                           SplitCase{6, 5, {1, 1, 0, 0, 4}}, SplitCase{-4, 3, {-2, -1, -1}},
                                           SplitCase{-6, 2, {-3, -3}}),
                         [](const auto& info) {
                             return testing_support::CaseName("budget", info.param.budget, "over",
                                                              info.param.chunks);
                         });

TEST_F(MazeLevelGeneratorTest, AFolderWithoutChunksKeepsTheEditorStartPoint) {
    // The folder exists but holds no JSON template, a different case from a folder that is absent.
    temp.Write("chunks/empty/readme.txt", "not a template");
    auto* editorStart = engine::GameObject::Create("EditorStart")->transform();
    for (const char* folder : {"chunks/empty", "chunks/missing", ""}) {
        SCOPED_TRACE(folder);
        // Set again in each round, so that one round's outcome cannot hide a change made by the
        // next.
        level->SetStartPoint(editorStart);
        LevelData data = Data(folder, 3);
        Generate(data);
        EXPECT_EQ(info.ChunksData(), nullptr);
        EXPECT_EQ(level->transform()->childCount(), 0);
        EXPECT_EQ(level->StartPoint(), editorStart);
    }
}

TEST_F(MazeLevelGeneratorTest, NoLevelOrNoRecordGivesAnEmptyInfo) {
    WriteFour("chunks/set");
    LevelData data = Data("chunks/set", 3);
    MazeLevelGenerator::Generate(nullptr, &data, 6, info);
    // The record is kept even though no chunks could be built for want of a level.
    EXPECT_EQ(info.GetLevelData(), &data);
    EXPECT_EQ(info.ChunksData(), nullptr);
    // The info still holds the record from the call above, so this also shows that a second call
    // clears it.
    MazeLevelGenerator::Generate(level, nullptr, 6, info);
    EXPECT_EQ(info.GetLevelData(), nullptr);
    EXPECT_EQ(info.ChunksData(), nullptr);
    EXPECT_EQ(level->transform()->childCount(), 0);
}

TEST_F(MazeLevelGeneratorTest, TheLoadedTemplatesAreLetGoAfterPlacement) {
    WriteFour("chunks/set");
    engine::GameObject* original = engine::Assets::LoadTemplate("chunks/set/A");
    ASSERT_NE(original, nullptr);
    // A weak pointer watches the template's state without keeping it alive, and stays usable once
    // the object is gone.
    std::weak_ptr<engine::ObjectState> watch = original->lifetime();
    LevelData data = Data("chunks/set", 4);
    ASSERT_EQ(Generate(data).size(), 4u);
    // The state may be freed or merely marked dead while something still holds it; either means
    // the template was let go.
    EXPECT_TRUE(watch.expired() || !watch.lock()->alive) << "the template stays cached";
    // The placed chunks are copies, so they have to stay active after their template is destroyed.
    for (LevelChunk* chunk : info.Chunks()) EXPECT_TRUE(chunk->gameObject()->activeInHierarchy());
}

// A spawner placed in a chunk, and one shown only in chunks easier than 3.
const char* kSpawners = R"(,
    {"name": "Always", "components": [{"type": "ResourcesSpawner", "spawnData": [{"resourceType": "Coin", "count": 9}]}]},
    {"name": "Easy", "components": [{"type": "DifficultyLevelActivator", "condition": 2, "difficulty": 3},
                                    {"type": "ResourcesSpawner", "spawnData": [{"resourceType": "Coin", "count": 9}]}]})";

TEST_F(MazeLevelGeneratorTest, ThePickupBudgetGoesToTheSpawnersLeftActive) {
    // A single template serves all three chunks, so they differ only in difficulty and therefore
    // in whether "Easy" is shown.
    WriteChunk("chunks/pickups", {"P", {0, 0}, {5, 0}, kSpawners});
    LevelData data = Data("chunks/pickups", 3);
    data.resources = {{ResourceType::Coin, 10}};
    std::vector<LevelChunk*> chunks = Generate(data);  // difficulties 2, 1, 3: the last hides "Easy"
    ASSERT_EQ(chunks.size(), 3u);
    std::vector<int> counts;
    for (LevelChunk* chunk : chunks)
        for (const char* name : {"Always", "Easy"})
            counts.push_back(chunk->transform()->Find(name)->GetComponent<ResourcesSpawner>()->spawnData[0].count);
    // Five active spawners share 10 as 2 each; the hidden one keeps its editor count.
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 2, 2, 2, 9}));
}

TEST_F(MazeLevelGeneratorTest, ThePickupBudgetIsSpreadAlsoWithoutChunks) {
    auto* go = engine::GameObject::Create("Spawner");
    // The spawner has to sit under the level, because the budget is spread over the spawners found
    // in its hierarchy.
    go->transform()->SetParent(level->transform(), false);
    auto* spawner = go->AddComponent<ResourcesSpawner>();
    spawner->spawnData = {{ResourceType::Gem, 1}};
    LevelData data = Data("chunks/missing", 3);
    data.resources = {{ResourceType::Gem, 4}};
    Generate(data);
    // As the only spawner it takes the whole budget of 4, which replaces its own count of 1.
    EXPECT_EQ(spawner->spawnData[0].count, 4);
}

// ---- the pickup budget over spawners built here ----

struct SpreadCase {
    const char* name;
    std::vector<ResourceSpawnData> budget;
    std::vector<std::vector<ResourceSpawnData>> spawners;  // editor-set entries, in hierarchy order
    std::vector<std::vector<int>> counts;                  // each spawner's counts afterwards
};

// GoogleTest finds this overload by argument lookup and prints the row's name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class PickupBudgetTest : public testing_support::TestWorld, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(PickupBudgetTest, SharesAreRoundedUpAndSpawnersPastTheBudgetGetNone) {
    auto* root = engine::GameObject::Create("Level");
    std::vector<ResourcesSpawner*> spawners;
    for (const auto& entries : GetParam().spawners) {
        auto* go = engine::GameObject::Create("Spawner");
        // Parenting in table order gives the hierarchy order in which the shares are dealt out.
        go->transform()->SetParent(root->transform(), false);
        spawners.push_back(go->AddComponent<ResourcesSpawner>());
        spawners.back()->spawnData = entries;
    }
    LevelData data;
    data.resources = GetParam().budget;
    // Calls the spreading step on its own, with no chunks and no difficulty involved.
    MazeLevelGenerator::DistributeResources(root, data);
    std::vector<std::vector<int>> counts;
    for (ResourcesSpawner* s : spawners) {
        counts.emplace_back();
        for (const auto& e : s->spawnData) counts.back().push_back(e.count);
    }
    EXPECT_EQ(counts, GetParam().counts);
    for (size_t j = 0; j < data.resources.size(); ++j)
        EXPECT_EQ(data.resources[j].count, GetParam().budget[j].count) << "the record's budget is left as it was";
}

const ResourceType kCoin = ResourceType::Coin;
const ResourceType kGem = ResourceType::Gem;

// The share is fixed at the start: 10 over 3 rounds up to 4, so the spawners get 4, 4 and the 2
// left; 2 over 3 gives 1, 1 and 0. Each type counts only the spawners that carry it, so 5 coins
// over two of them give 3 and 2. In the last row both coin entries are cleared and the first alone
// receives the 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PickupBudgetTest,
    ::testing::Values(
        SpreadCase{"TenOverThree", {{kCoin, 10}}, {{{kCoin, 7}}, {{kCoin, 7}}, {{kCoin, 7}}}, {{4}, {4}, {2}}},
        SpreadCase{"TwoOverThree", {{kCoin, 2}}, {{{kCoin, 7}}, {{kCoin, 7}}, {{kCoin, 7}}}, {{1}, {1}, {0}}},
        SpreadCase{"ZeroBudget", {{kCoin, 0}}, {{{kCoin, 7}}, {{kCoin, 7}}}, {{0}, {0}}},
        SpreadCase{"OtherTypesAreLeftAlone", {{kCoin, 3}}, {{{kCoin, 7}}, {{kGem, 5}}, {{kCoin, 7}}}, {{2}, {5}, {1}}},
        SpreadCase{"EachTypeSpreadsOverItsOwnSpawners",
                   {{kCoin, 5}, {kGem, 1}},
                   {{{kGem, 3}, {kCoin, 3}}, {{kCoin, 3}}, {{kGem, 3}}},
                   {{1, 3}, {2}, {0}}},
        SpreadCase{"EveryEntryOfABudgetedTypeIsCleared", {{kCoin, 1}}, {{{kCoin, 7}, {kCoin, 7}}}, {{1, 0}}}),
    [](const ::testing::TestParamInfo<SpreadCase>& p) { return std::string(p.param.name); });

}  // namespace
