/*
 * Checks how a spawner turns a list of typed counts into pooled pickups: how many, of which type,
 * where, and what chance decides. The wallet's records link a type to its pickup template, and the
 * wallet is registered before a spawner is made. Copies pass through an effector on the spawner's
 * object, and its list of calls is what the tests count. Where chance matters, the shared random
 * is seeded twice, once to predict the draw and once for the spawner, so the order of the
 * spawner's draws is part of what is checked.
 */
#include "game/world/pickups/ResourcesSpawner.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolableBehaviour.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/world/objects/SpawnerEffectorBase.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace spawner_test {

// Records every copy it is applied to.
class RecordingEffector : public SpawnerEffectorBase {
public:
    struct Call {
        engine::GameObject* go;
        int index;
        float delta;
    };
    // Kept in call order, so a position in the list can be compared with the spawn index.
    std::vector<Call> calls;
    void ApplyEffector(engine::GameObject* go, int spawnIndex, float spawnDelta) override {
        calls.push_back({go, spawnIndex, spawnDelta});
    }
    static void Reflect(engine::TypeBuilder<RecordingEffector>& t) { t.Base<SpawnerEffectorBase>(); }
};

}  // namespace spawner_test

namespace {

using engine::Vector3;
using spawner_test::RecordingEffector;

// The last two fail at different steps, energy at the missing template and wood at the missing
// record, and both must spawn nothing.
const ResourceType kCoin = ResourceType::Coin;
const ResourceType kGem = ResourceType::Gem;
const ResourceType kEnergy = ResourceType::Energy;  // has a record but no pickup template
const ResourceType kWood = ResourceType::Wood_1;    // has no record at all

class ResourcesSpawnerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The templates stay in the dormant scene, while their copies must turn up in the scene of
        // the spawner.
        auto* dormant = engine::World::Get().dormantScene();
        coinPickup = engine::GameObject::Create("CoinPickup", dormant)->AddComponent<PoolableBehaviour>();
        gemPickup = engine::GameObject::Create("GemPickup", dormant)->AddComponent<PoolableBehaviour>();
        wallet = std::make_unique<ResourcesStorage>();
        wallet->resourcesData = {Record(kCoin, coinPickup->gameObject()), Record(kGem, gemPickup->gameObject()),
                                 Record(kEnergy, nullptr)};
        DIContainerTestAccess::RegisterAs<ResourcesStorage>(wallet.get());
    }
    // The pickup may be null, which makes a record that is found but has nothing to spawn.
    static ResourceData Record(ResourceType type, engine::GameObject* pickup) {
        ResourceData data;
        data.type = type;
        data.physicalPrafab = pickup;
        return data;
    }
    // A spawner with a recording effector beside it, both there when it is created.
    ResourcesSpawner* MakeSpawner(std::vector<ResourceSpawnData> entries, Vector3 position = {}) {
        auto* go = engine::GameObject::Create("Spawner");
        go->SetActive(false);
        go->transform()->SetPosition(position);
        // Replaced by each call, so the counts cover the newest spawner only. The loops over seeds
        // rely on this to start from zero every time.
        effector = go->AddComponent<RecordingEffector>();
        auto* spawner = go->AddComponent<ResourcesSpawner>();
        spawner->spawnData = std::move(entries);
        go->SetActive(true);
        return spawner;
    }
    // How many copies of each pickup the effector saw.
    std::map<ResourceType, int> Spawned() const {
        std::map<ResourceType, int> out;
        for (const auto& call : effector->calls) {
            auto* pooled = call.go->GetComponent<PoolableBehaviour>();
            if (pooled->PoolId() == coinPickup->GetInstanceID()) ++out[kCoin];
            if (pooled->PoolId() == gemPickup->GetInstanceID()) ++out[kGem];
        }
        return out;
    }

    PoolableBehaviour* coinPickup = nullptr;
    PoolableBehaviour* gemPickup = nullptr;
    std::unique_ptr<ResourcesStorage> wallet;
    RecordingEffector* effector = nullptr;
};

TEST_F(ResourcesSpawnerTest, PickupsAppearInsideTheCircleAtDepthZeroAndMeetTheEffectors) {
    ResourcesSpawner* spawner = MakeSpawner({{kCoin, 3}}, {10, 5, 3});
    // Set after the spawner was enabled, so Spawn has to read these fields at the time of the
    // call.
    spawner->spawnOffset = {1, 0};
    spawner->spawnRadius = 2;
    spawner->Spawn(false);

    ASSERT_EQ(effector->calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& call = effector->calls[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(call.index, i);
        // The copies of one Spawn call all appear at once, so none has a delay.
        EXPECT_EQ(call.delta, 0.0f);
        EXPECT_TRUE(call.go->activeInHierarchy());
        EXPECT_EQ(call.go->scene(), spawner->gameObject()->scene());
        const Vector3 p = call.go->transform()->position();
        EXPECT_EQ(p.z, 0.0f);
        // The centre is the spawner's position plus the offset: (10, 5) + (1, 0) = (11, 5). The
        // small extra allows for float rounding at the rim.
        EXPECT_LE((engine::Vector2(p.x, p.y) - engine::Vector2(11, 5)).magnitude(), 2.0f + 1e-4f);
    }
}

TEST_F(ResourcesSpawnerTest, WithoutZeroZPickupsKeepTheSpawnersDepth) {
    ResourcesSpawner* spawner = MakeSpawner({{kGem, 1}}, {0, 0, 3});
    // On by default: the test above starts at depth 3 and ends at 0 without setting it.
    spawner->zeroZ = false;
    spawner->Spawn(false);
    ASSERT_EQ(effector->calls.size(), 1u);
    EXPECT_EQ(effector->calls[0].go->transform()->position().z, 3.0f);
}

struct SpawnCase {
    const char* name;
    std::vector<ResourceSpawnData> entries;
    bool force;
    int coins;
    int gems;
    // Counts every effector call, so a copy from some unexpected template would show even when
    // coins and gems match.
    int total;
};

// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class SpawnTest : public ResourcesSpawnerTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTest, SpawnsEveryCountedEntryOrOneForcedPickup) {
    MakeSpawner(GetParam().entries)->Spawn(GetParam().force);
    auto spawned = Spawned();
    EXPECT_EQ(spawned[kCoin], GetParam().coins);
    EXPECT_EQ(spawned[kGem], GetParam().gems);
    EXPECT_EQ(static_cast<int>(effector->calls.size()), GetParam().total);
}

// Force matters only if the list has entries and none of them spawned, and then it gives one
// pickup. Counts of 0 and -1 both spawn nothing. The forced case uses coins twice, so its result
// does not depend on which entry is drawn. An entry without a record is skipped and does not stop
// the next: 3 wood and 1 gem give 1 pickup.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnTest,
    ::testing::Values(SpawnCase{"EveryEntry", {{kCoin, 2}, {kGem, 1}}, false, 2, 1, 3},
                      SpawnCase{"ForceChangesNothingWhenSomethingSpawned", {{kCoin, 2}, {kGem, 0}}, true, 2, 0, 2},
                      SpawnCase{"AllZero", {{kCoin, 0}, {kGem, 0}}, false, 0, 0, 0},
                      SpawnCase{"AllZeroForcedGivesOne", {{kCoin, 0}, {kCoin, -1}}, true, 1, 0, 1},
                      SpawnCase{"NoEntries", {}, true, 0, 0, 0},
                      SpawnCase{"NoPickupTemplate", {{kEnergy, 3}}, false, 0, 0, 0},
                      SpawnCase{"NoRecord", {{kWood, 3}, {kGem, 1}}, false, 0, 1, 1}),
    [](const ::testing::TestParamInfo<SpawnCase>& p) { return std::string(p.param.name); });

TEST_F(ResourcesSpawnerTest, AForcedSpawnPicksItsEntryWithTheSharedRandom) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // The upper bound is exclusive, so the draw is 0 or 1, the index of the entry. Seeding
        // again lets the spawner repeat it, which works only if it picks the entry before it draws
        // a position.
        const ResourceType expected = engine::Random::Range(0, 2) == 0 ? kCoin : kGem;
        engine::Random::InitState(seed);
        MakeSpawner({{kCoin, 0}, {kGem, 0}})->Spawn(true);
        auto spawned = Spawned();
        EXPECT_EQ(spawned[expected], 1);
        EXPECT_EQ(effector->calls.size(), 1u);
    }
}

TEST_F(ResourcesSpawnerTest, UpdateSpawnDataSetsTheFirstEntryOfTheType) {
    ResourcesSpawner* spawner = MakeSpawner({{kGem, 1}, {kCoin, 2}, {kCoin, 3}});
    spawner->UpdateSpawnData(kCoin, 9);
    // A type that is not in the list is ignored and not added, as the last check confirms.
    spawner->UpdateSpawnData(kWood, 4);
    EXPECT_EQ(spawner->spawnData[0].count, 1);
    EXPECT_EQ(spawner->spawnData[1].count, 9);
    EXPECT_EQ(spawner->spawnData[2].count, 3);
    EXPECT_TRUE(spawner->CanSpawnResourceType(kCoin));
    EXPECT_FALSE(spawner->CanSpawnResourceType(kWood));
}

struct ChanceCase {
    float p;
    bool conditional;
    int coins;  // spawner: coin 2, gem 1
    int gems;
};

class ChanceTest : public ResourcesSpawnerTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(ChanceTest, CertainAndImpossibleChances) {
    // Chances of 0 and 1 leave nothing to luck, so no seed is needed.
    MakeSpawner({{kCoin, 2}, {kGem, 1}})->SpawnWithProbability(GetParam().p, GetParam().conditional);
    auto spawned = Spawned();
    EXPECT_EQ(spawned[kCoin], GetParam().coins);
    EXPECT_EQ(spawned[kGem], GetParam().gems);
}

// An entry that is hit spawns its full count. At chance 1 the independent mode hits both, 2 coins
// and 1 gem, while the conditional mode is used up by the first and gives 2 coins.
INSTANTIATE_TEST_SUITE_P(Table, ChanceTest,
                         ::testing::Values(ChanceCase{0.0f, false, 0, 0}, ChanceCase{0.0f, true, 0, 0},
                                           ChanceCase{1.0f, false, 2, 1},  // each entry on its own
                                           ChanceCase{1.0f, true, 2, 0}),
                         [](const auto& info) {
                             return testing_support::CaseName(
                                 "chance", info.param.p,
                                 info.param.conditional ? "conditional" : "independent");
                         });  // the first entry only

TEST_F(ResourcesSpawnerTest, AConditionalChanceSpawnsTheEntryWhoseRunningSumHoldsTheDraw) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const float v = engine::Random::value();
        // One draw decides for the whole list. The coins own the range up to 0.4 and the gem the
        // next up to 0.8, upper ends included: 0.3 gives 2 coins, 0.5 gives 1 gem and 0.9 gives
        // nothing.
        const int coins = v <= 0.4f ? 2 : 0;
        const int gems = v > 0.4f && v <= 0.8f ? 1 : 0;
        engine::Random::InitState(seed);
        MakeSpawner({{kCoin, 2}, {kGem, 1}})->SpawnWithProbability(0.4f, true);
        auto spawned = Spawned();
        EXPECT_EQ(spawned[kCoin], coins);
        EXPECT_EQ(spawned[kGem], gems);
    }
}

TEST_F(ResourcesSpawnerTest, TheSpawnPositionLiesInTheOffsetDisc) {
    // No entries are needed to ask for a position. The spawner stands at the origin, so the offset
    // itself is the centre of the disc.
    ResourcesSpawner* spawner = MakeSpawner({});
    spawner->spawnOffset = {-3, 2};
    spawner->spawnRadius = 0.5f;
    // Unseeded on purpose of the bound: it must hold for whatever points are drawn.
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = spawner->GetSpawnPosition();
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_LE((engine::Vector2(p.x, p.y) - engine::Vector2(-3, 2)).magnitude(), 0.5f + 1e-5f);
    }
}

}  // namespace
