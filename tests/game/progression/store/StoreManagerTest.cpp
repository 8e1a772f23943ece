/*
 * Tests buying from the store: what a gacha drops, how each kind of purchase is paid, reported and
 * saved, and how it is refused. Most tests call the store on fake advertising and attribution
 * services, where TryBuy returns a promise, Watch counts how it settles, and fired callbacks play
 * the video. The last test runs the real services in a scene and reads the analytics file back.
 * The clock stands still unless SetNow moves it, and drops are predicted by repeating the store's
 * shuffle with the same seed.
 */
#include "game/progression/store/StoreManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Settings.h"
#include "engine/services/AttributionLocalService.h"
#include "engine/services/WebRequest.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/progression/store/GachaManager.h"
#include "game/save/CloudSaveService.h"
#include "game/save/PersistanceManager.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/AnalyticsTracker.h"
#include "tests/support/CloudSaveTestServer.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AdFormat;
using testing_support::AdCallback;
using RV = std::vector<ResourceValue>;
using R = ResourceType;

// The moment every store test starts from, in ticks of which 10,000,000 make a second.
constexpr int64_t kNowTicks = 639'079'560'005'000'000;
// The id the fake rewarded callbacks are fired with. The store's show call must carry the same id,
// and the analytics lines repeat it as the placement.
const std::string kRewarded = "a1c4e7b20d9f3168";
// The index ties a token to a knife: MakeKnives gives knife i the token kTokens[i]. The expected
// candidate lists rely on this order, because a shuffle gives the same result only from the same
// starting order.
const std::vector<R> kTokens = {R::Axe,   R::ChainSaw, R::FantasySword, R::Karambit,
                                R::Kabar, R::Machete,  R::StoneKnife,   R::KitchenKnife};

// The offset counts from kNowTicks and not from the previous call, so SetNow(599) followed by
// SetNow(600) moves the clock by one second.
void SetNow(double secondsLater) {
    engine::Clock::SetSource([secondsLater] {
        return engine::DateTime::FromTicks(kNowTicks + static_cast<int64_t>(secondsLater * 10'000'000));
    });
}

// How a purchase ended.
template <class T>
struct Outcome {
    std::optional<T> value;
    // Counters rather than flags, so a promise that settled twice would show up as 2.
    int resolved = 0;
    int rejected = 0;
    bool errorEmpty = true;
};

// The callbacks keep a reference to outcome, so it must live until the promise settles. Many tests
// read it straight after this call, which relies on a promise that is already settled calling back
// at once.
template <class T>
void Watch(const engine::Promise<T>& promise, Outcome<T>& outcome) {
    promise.Then(
        [&outcome](const T& value) {
            outcome.value = value;
            ++outcome.resolved;
        },
        [&outcome](const engine::Error& error) {
            ++outcome.rejected;
            outcome.errorEmpty = error.empty();
        });
}

// Data folder of its own, so the save a test makes is the only one there.
class StoreTestBase : public testing_support::TestWorld {
protected:
    // The settings are reopened after the folder changes, so that they belong to the temporary
    // folder and not to the previous one. TearDown does the same on the way back.
    void SetUp() override {
        TestWorld::SetUp();
        previousFolder = engine::DataFolder::Get();
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        SetNow(0);
    }
    void TearDown() override {
        // Requests still under way are cancelled before the world goes, so none of them can finish
        // into objects that have been destroyed.
        engine::WebRequest::CancelAll();
        engine::World::Reset();
        engine::Config::Clear();
        engine::Clock::ResetSource();
        engine::DataFolder::Set(previousFolder);
        engine::Settings::Reopen();
        TestWorld::TearDown();
    }

    // Eight valid knives in catalogue order, one token each, levels 0..2.
    void MakeKnives(int count = 8) {
        // kTokens has eight entries, so count must not go above 8.
        for (int i = 0; i < count; ++i) {
            auto knife = std::make_unique<KnifeData>();
            knife->SetName("Knife" + std::to_string(i));
            knife->levelData.resize(3);
            knife->resourceToUnlock = ResourceValue(kTokens[static_cast<size_t>(i)], 10);
            // The pointer has to be taken before the next line moves the knife into knifeData,
            // which leaves this unique_ptr null.
            knives.knivesData.emplace_back(knife.get());
            knifeData.push_back(std::move(knife));
        }
    }
    KnifeData& Knife(int i) { return *knifeData[static_cast<size_t>(i)]; }

    std::filesystem::path previousFolder;
    testing_support::TempFolder folder{"store-test"};
    ResourcesStorage wallet;
    KnivesStorage knives;
    // Owns the knives that knives.knivesData points at. Tests may shorten the catalogue with
    // resize, and the knives taken out of it still exist here.
    std::vector<std::unique_ptr<KnifeData>> knifeData;
};

// The store on recording SDKs, with the wallet, the knives, analytics and the save wired in.
class StoreManagerTest : public StoreTestBase {
protected:
    // Two of the eight knives end up unlocked, which is below the paid gacha's threshold of 3.
    // Tests that need another state start from there.
    void SetUp() override {
        StoreTestBase::SetUp();
        ads = std::make_unique<testing_support::FakeAdvertising>();
        attribution = std::make_unique<testing_support::FakeAttribution>();
        MakeKnives();
        adsManager = std::make_unique<AdsManager>();
        // Fired once AdsManager exists, so that it is there to receive the event.
        ads->FireInitialized();
        analytics = std::make_unique<AnalyticsProvider>();
        analytics->baseEventDataProvider->resources = &wallet;
        analytics->baseEventDataProvider->knivesStorage = &knives;

        auto* go = engine::GameObject::Create("Main");
        store = go->AddComponent<StoreManager>();
        gachas = go->AddComponent<GachaManager>();
        persistance = go->AddComponent<PersistanceManager>();
        store->resources = &wallet;
        store->knivesStorage = &knives;
        store->adsManager = adsManager.get();
        store->analytics = analytics.get();
        store->persistanceManager = persistance;
        // Each part must be registered with the persistence manager to appear in a save; the tests
        // later read the wallet, the store and the gacha parts back.
        wallet.AddSavePart(*persistance);
        knives.AddSavePart(*persistance);
        store->AddSavePart(*persistance);
        gachas->AddSavePart(*persistance);

        paidGacha = Make<GachaData>("CardGacha", 0);
        paidGacha->price = ResourceValue(R::Coin, 100);
        // One entry for each slot of the drop, giving the count for that slot: two single tokens
        // and then a pair.
        paidGacha->dropTemplate = {1, 1, 2};
        paidGacha->duplicatesThreshold = 3;
        adGacha = Make<GachaData>("FreeGacha", 14400);
        adGacha->ads = true;
        adGacha->dropTemplate = {1, 1};
        adGacha->duplicatesThreshold = 3;
        freeCoins = Make<ResourceAdsRewardData>("FreeCoins", 600);
        freeCoins->reward = ResourceValue(R::Coin, 50);
        pack = Make<ResourcePurchaseData>("GemPack", 0);
        pack->price = ResourceValue(R::Gem, 10);
        pack->resources = {{R::Coin, 500}, {R::Wood_1, 3}};
        store->rechargablePurchases = {freeCoins.get()};
        gachas->storeGacha = {paidGacha.get(), adGacha.get()};
        Knife(0).SetUnlocked(true);
        Knife(1).SetUnlocked(true);
    }
    // The store holds plain pointers to the ads manager and the analytics, so the world with its
    // components goes first. The managers follow, and the fake services they talk to go last.
    void TearDown() override {
        store = nullptr;
        engine::World::Reset();
        analytics.reset();
        adsManager.reset();
        attribution.reset();
        ads.reset();
        StoreTestBase::TearDown();
    }

    template <class T>
    static std::unique_ptr<T> Make(const char* name, int recharge) {
        auto t = std::make_unique<T>();
        t->SetName(name);
        // Types not derived from RechargableRewardData ignore the recharge argument. The
        // assignment is dropped at compile time for them, so they need no such field.
        if constexpr (std::is_base_of_v<RechargableRewardData, T>) t->rechargeTime = recharge;
        return t;
    }
    void LoadVideo() { ads->Fire(AdFormat::Rewarded, AdCallback::Loaded, kRewarded); }
    // The reward comes between Displayed and Hidden. Without it the video counts as not watched,
    // and the purchase is rejected.
    void WatchToTheEnd() {
        ads->Fire(AdFormat::Rewarded, AdCallback::Displayed, kRewarded);
        ads->Fire(AdFormat::Rewarded, AdCallback::RewardReceived, kRewarded);
        ads->Fire(AdFormat::Rewarded, AdCallback::Hidden, kRewarded);
    }
    static std::string Own(const engine::AttributionEvent& e, size_t from = 7) {
        std::string text = e.token + ":";
        for (size_t i = from; i < e.callbackParameters.size(); ++i)
            text +=
                " " + e.callbackParameters[i].key + "=" + e.callbackParameters[i].value.value_or("<none>");
        return text;
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& e : attribution->events()) out.push_back(Own(e));
        return out;
    }
    // Empty until something has been saved, which is how the tests tell that a purchase did not
    // save.
    std::optional<SaveData> Saved() const { return persistance->GetLocalSaveData(); }

    std::unique_ptr<testing_support::FakeAdvertising> ads;
    std::unique_ptr<testing_support::FakeAttribution> attribution;
    std::unique_ptr<AdsManager> adsManager;
    std::unique_ptr<AnalyticsProvider> analytics;
    StoreManager* store = nullptr;
    GachaManager* gachas = nullptr;
    PersistanceManager* persistance = nullptr;
    std::unique_ptr<GachaData> paidGacha, adGacha;
    std::unique_ptr<ResourceAdsRewardData> freeCoins;
    std::unique_ptr<ResourcePurchaseData> pack;
};

// ---- the drop ----

// The candidates shuffled the way the store must: element i swaps with any element.
std::vector<R> ShuffledWithSeed(std::vector<R> types, uint32_t seed) {
    // A generator of its own with the seed given to engine::Random, so the expected order is
    // worked out without drawing from the generator the store uses.
    engine::RandomGenerator random(seed);
    const int n = static_cast<int>(types.size());
    // Range leaves out its upper bound, so n is never an index. Each step draws from the whole
    // list and not from the part still to come; a shuffle that drew from a shrinking range would
    // give another order for the same seed and fail these tests.
    for (int i = 0; i < n; ++i)
        std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(random.Range(0, n))]);
    return types;
}

TEST_F(StoreManagerTest, BelowTheThresholdOnlyLockedKnivesDropInTemplateOrder) {
    for (uint32_t seed : {1u, 7u, 20261227u}) {
        // Seeded directly before the call, because any draw in between would shift the order.
        engine::Random::InitState(seed);
        std::optional<RV> drop = store->GetGachaResources(*paidGacha);
        // Knives 0 and 1 are unlocked in SetUp, so the candidates are the six tokens from index 2
        // on.
        std::vector<R> locked(kTokens.begin() + 2, kTokens.end());
        std::vector<R> expected = ShuffledWithSeed(locked, seed);
        ASSERT_TRUE(drop.has_value());
        // Slot i takes the shuffled token i and the template's count i, so {1, 1, 2} gives two
        // single tokens and a pair of the third.
        EXPECT_EQ(*drop, (RV{{expected[0], 1}, {expected[1], 1}, {expected[2], 2}})) << seed;
    }
}

TEST_F(StoreManagerTest, PastTheThresholdEveryKnifeBelowItsLastLevelMayDrop) {
    Knife(2).SetUnlocked(true);
    Knife(3).SetUnlocked(true);  // four owned, threshold 3
    Knife(1).SetLevel(2);        // at its last level: out
    Knife(6).SetLevel(2);        // locked but at its last level: out as well
    // The knives at levels below 2 in catalogue order: 0, 2, 3, 4, 5 and 7. Axe is back in
    // although its knife is owned.
    std::vector<R> candidates = {R::Axe, R::FantasySword, R::Karambit, R::Kabar, R::Machete, R::KitchenKnife};
    engine::Random::InitState(99);
    std::optional<RV> drop = store->GetGachaResources(*paidGacha);
    std::vector<R> expected = ShuffledWithSeed(candidates, 99);
    EXPECT_EQ(*drop, (RV{{expected[0], 1}, {expected[1], 1}, {expected[2], 2}}));
}

TEST_F(StoreManagerTest, OwningTheWholeCatalogueAlsoOpensEveryKnifeBelowItsLastLevel) {
    // Two owned is not above a threshold of 10, so duplicates open here only because no locked
    // knife is left.
    knives.knivesData.resize(2);  // both owned, far below the threshold
    Knife(0).SetLevel(2);
    paidGacha->duplicatesThreshold = 10;
    // Knife 0 is at its last level, which leaves ChainSaw alone. The other two slots stay in the
    // drop as None with a count of 0.
    EXPECT_EQ(*store->GetGachaResources(*paidGacha), (RV{{R::ChainSaw, 1}, {R::None, 0}, {R::None, 0}}));
}

TEST_F(StoreManagerTest, WithNoCandidateEverySlotIsEmpty) {
    for (int i = 0; i < 8; ++i) {
        Knife(i).SetUnlocked(true);
        Knife(i).SetLevel(2);
    }
    // A drop still comes back, with one empty entry for each slot of the template.
    EXPECT_EQ(*store->GetGachaResources(*paidGacha), (RV{{R::None, 0}, {R::None, 0}, {R::None, 0}}));
}

TEST_F(StoreManagerTest, ATokenSharedByTwoKnivesDropsOnceAndInvalidKnivesNeverDrop) {
    knives.knivesData.resize(4);
    // Knives 0, 2 and 3 now unlock with Axe, and all three are locked. The token may still enter
    // the candidates only once, or Axe would fill further slots.
    Knife(2).resourceToUnlock = ResourceValue(R::Axe, 10);
    Knife(3).resourceToUnlock = ResourceValue(R::Axe, 10);
    Knife(0).SetUnlocked(false);
    Knife(1).levelData.clear();  // invalid, and locked
    Knife(1).SetUnlocked(false);
    paidGacha->dropTemplate = {1, 1, 1, 1};
    RV drop = *store->GetGachaResources(*paidGacha);
    EXPECT_EQ(drop, (RV{{R::Axe, 1}, {R::None, 0}, {R::None, 0}, {R::None, 0}}));
}

TEST_F(StoreManagerTest, MoreSlotsThanCandidatesGivesEmptySlotsAndAnEmptyTemplateNothing) {
    for (int i = 0; i < 6; ++i) Knife(i).SetUnlocked(true);
    // Six owned with a threshold of 6 does not open duplicates yet: the count must be above it.
    // Only the two locked knives, 6 and 7, remain.
    paidGacha->duplicatesThreshold = 6;
    paidGacha->dropTemplate = {3, 1, 1, 2};
    RV drop = *store->GetGachaResources(*paidGacha);
    ASSERT_EQ(drop.size(), 4u);
    // No seed is set, so which token comes first is open, and the pair is compared as a set. The
    // counts are fixed, as they belong to the slots.
    std::set<R> types = {drop[0].resource, drop[1].resource};
    EXPECT_EQ(types, (std::set<R>{R::StoneKnife, R::KitchenKnife}));
    EXPECT_EQ(drop[0].count, 3);
    EXPECT_EQ(drop[1].count, 1);
    // An empty slot drops its template count as well: the last one asks for 2 and gets 0.
    EXPECT_EQ(drop[2], ResourceValue(R::None, 0));
    EXPECT_EQ(drop[3], ResourceValue(R::None, 0));
    paidGacha->dropTemplate.clear();
    // No template means no drop at all, which differs from a drop whose slots are all empty.
    EXPECT_FALSE(store->GetGachaResources(*paidGacha).has_value());
}

// ---- buying ----

TEST_F(StoreManagerTest, AGachaForResourcesPaysOutReportsInOrderAndSavesBeforeItResolves) {
    wallet.Set(R::Coin, 150);
    attribution->Clear();
    engine::Random::InitState(5);
    // Taken from a separate generator, so the store still gets the first draws after the seed.
    std::vector<R> order = ShuffledWithSeed({kTokens.begin() + 2, kTokens.end()}, 5);

    Outcome<GachaDropData> outcome;
    engine::Promise<GachaDropData> bought = store->TryBuy(paidGacha.get(), "store_screen");
    // Saved at once, before anyone sees the result.
    std::optional<SaveData> save = Saved();
    Watch(bought, outcome);

    ASSERT_EQ(outcome.resolved, 1);
    const RV expectedDrop = {{order[0], 1}, {order[1], 1}, {order[2], 2}};
    EXPECT_EQ(outcome.value->gacha.get(), paidGacha.get());
    EXPECT_EQ(outcome.value->drop, expectedDrop);
    // 150 held less the price of 100.
    EXPECT_EQ(wallet.GetCount(R::Coin), 50);
    for (const ResourceValue& v : expectedDrop) EXPECT_EQ(wallet.GetCount(v.resource), v.count);
    // The use is stamped although this gacha has no recharge time.
    EXPECT_EQ(paidGacha->lastUseTime, engine::Clock::TotalSecondsSince0001());

    const std::string tail = " reason=CardGacha place=store_screen add_info=<none>";
    const std::string n0 = std::string(ResourceTypeName(order[0]));
    const std::string n1 = std::string(ResourceTypeName(order[1]));
    const std::string n2 = std::string(ResourceTypeName(order[2]));
    // The payment comes first, then one gain for each slot in template order, and last a summary
    // of the whole drop.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "u3fbk8: amount=100 resource=Coin" + tail,
                          "e7qwa2: amount=1 resource=" + n0 + tail,
                          "e7qwa2: amount=1 resource=" + n1 + tail,
                          "e7qwa2: amount=2 resource=" + n2 + tail,
                          "g5yth3: " + n0 + "=1 " + n1 + "=1 " + n2 + "=2",
                      }));
    // The base values are those after the exchange.
    EXPECT_EQ(attribution->events()[0].callbackParameters[2].value, "50");

    ASSERT_TRUE(save.has_value());
    // Loading the save into an empty wallet checks what was stored, apart from the state in
    // memory.
    auto wallet2 = std::make_unique<ResourcesStorage>();
    wallet2->Load(save->resources);
    EXPECT_EQ(wallet2->GetCount(R::Coin), 50);
    EXPECT_EQ(wallet2->GetCount(order[2]), 2);
}

TEST_F(StoreManagerTest, AGachaThePlayerCannotPayIsRejectedAndChangesNothing) {
    wallet.Set(R::Coin, 99);
    attribution->Clear();
    int spendFailed = 0;
    // Subscribed before CanBuy is called, so the final count of 1 also shows that asking whether a
    // purchase is possible does not raise the event.
    wallet.SpendFailed.Subscribe([&](R type, int held, int delta) {
        EXPECT_EQ(type, R::Coin);
        EXPECT_EQ(held, 99);
        // The delta is the signed change that was refused, so a price of 100 arrives as -100.
        EXPECT_EQ(delta, -100);
        ++spendFailed;
    });
    EXPECT_FALSE(store->CanBuy(*paidGacha));
    Outcome<GachaDropData> outcome;
    Watch(store->TryBuy(paidGacha.get(), "store_screen"), outcome);
    EXPECT_EQ(outcome.rejected, 1);
    EXPECT_TRUE(outcome.errorEmpty);
    EXPECT_EQ(spendFailed, 1);
    EXPECT_EQ(wallet.GetCount(R::Coin), 99);
    EXPECT_EQ(wallet.GetCount(R::FantasySword), 0);
    EXPECT_EQ(paidGacha->lastUseTime, 0);
    EXPECT_TRUE(attribution->events().empty());
    EXPECT_FALSE(Saved().has_value());
}

TEST_F(StoreManagerTest, ARechargingGachaCannotBeBoughtUntilItsTimeHasPassed) {
    // More than enough coins, so the refusal can come only from the timer.
    wallet.Set(R::Coin, 1000);
    paidGacha->rechargeTime = 3600;
    paidGacha->lastUseTime = engine::Clock::TotalSecondsSince0001() - 600;
    double remaining = 0;
    EXPECT_FALSE(paidGacha->IsRecharged(remaining));
    EXPECT_NEAR(remaining, 3000, 1e-3);
    EXPECT_FALSE(store->CanBuy(*paidGacha));
    Outcome<GachaDropData> early;
    Watch(store->TryBuy(paidGacha.get(), "store_screen"), early);
    EXPECT_EQ(early.rejected, 1);
    EXPECT_EQ(wallet.GetCount(R::Coin), 1000);

    // 600 seconds had passed at the start, and 3000 more make exactly 3600. The gacha is ready at
    // that very second and not just after it.
    SetNow(3000);
    EXPECT_TRUE(store->CanBuy(*paidGacha));
    Outcome<GachaDropData> later;
    Watch(store->TryBuy(paidGacha.get(), "store_screen"), later);
    EXPECT_EQ(later.resolved, 1);
    EXPECT_EQ(wallet.GetCount(R::Coin), 900);
}

TEST_F(StoreManagerTest, CanBuyAnAdGachaOnlyWhileAVideoIsReady) {
    // Its last use is 0, so the timer is no obstacle; what is missing is a loaded video.
    EXPECT_FALSE(store->CanBuy(*adGacha));
    LoadVideo();
    EXPECT_TRUE(store->CanBuy(*adGacha));
    adGacha->lastUseTime = engine::Clock::TotalSecondsSince0001();
    // The video is still loaded, but the timer has just started again. Both conditions have to
    // hold.
    EXPECT_FALSE(store->CanBuy(*adGacha));
}

TEST_F(StoreManagerTest, AnAdGachaPaysWhenTheVideoRewardsThenSavesAndReportsNothing) {
    LoadVideo();
    attribution->Clear();
    ads->ClearCalls();
    Outcome<GachaDropData> outcome;
    Watch(store->TryBuy(adGacha.get(), "store_screen"), outcome);
    EXPECT_EQ(ads->calls().back(), "ShowRewardedAd(" + kRewarded + ", FreeGacha)");
    // Showing the video settles nothing: the promise stays open and nothing is saved until the
    // reward arrives.
    EXPECT_EQ(outcome.resolved + outcome.rejected, 0);
    EXPECT_FALSE(Saved().has_value());
    // Moves the clock between the request and the reward, so the check on lastUseTime below tells
    // the two moments apart. The recharge has to count from the reward.
    SetNow(12);  // the video took its time

    WatchToTheEnd();
    ASSERT_EQ(outcome.resolved, 1);
    RV drop = outcome.value->drop;
    ASSERT_EQ(drop.size(), 2u);
    for (const ResourceValue& v : drop) EXPECT_EQ(wallet.GetCount(v.resource), 1);
    EXPECT_EQ(adGacha->lastUseTime, engine::Clock::TotalSecondsSince0001());
    EXPECT_TRUE(attribution->events().empty());

    std::optional<SaveData> save = Saved();
    ASSERT_TRUE(save.has_value() && save->gacha.has_value());
    // CardGacha has no recharge time, so only FreeGacha has a record.
    ASSERT_EQ(save->gacha->gachasSaveData.size(), 1u);
    EXPECT_EQ(save->gacha->gachasSaveData[0].name, "FreeGacha");
    EXPECT_EQ(save->gacha->gachasSaveData[0].lastUseTime, adGacha->lastUseTime);
}

TEST_F(StoreManagerTest, AnAdGachaWhoseVideoIsNotWatchedOrNotReadyIsRejectedAndChangesNothing) {
    Outcome<GachaDropData> notReady;
    Watch(store->TryBuy(adGacha.get(), "store_screen"), notReady);
    // With no video loaded the refusal comes at once, with no frames to wait for.
    EXPECT_EQ(notReady.rejected, 1);

    LoadVideo();
    Outcome<GachaDropData> closed;
    Watch(store->TryBuy(adGacha.get(), "store_screen"), closed);
    ads->Fire(AdFormat::Rewarded, AdCallback::Displayed, kRewarded);
    ads->Fire(AdFormat::Rewarded, AdCallback::Hidden, kRewarded);
    // A reward may still arrive after the video is hidden, so the rejection comes only after
    // LATE_REWARD_WAIT seconds. At 60 frames a second that is the product here, and two more
    // frames carry it past the limit.
    Frames(static_cast<int>(AdsManager::LATE_REWARD_WAIT * 60) + 2);
    EXPECT_EQ(closed.rejected, 1);
    EXPECT_EQ(adGacha->lastUseTime, 0);
    for (R token : kTokens) EXPECT_EQ(wallet.GetCount(token), 0);
    EXPECT_FALSE(Saved().has_value());
}

TEST_F(StoreManagerTest, AFreeResourceOfferPaysItsRewardForAVideoAndThenRecharges) {
    LoadVideo();
    wallet.Set(R::Coin, 5);
    ads->ClearCalls();
    Outcome<AdsResourceRewardDropData> outcome;
    Watch(store->TryBuy(freeCoins.get()), outcome);
    // The second argument is FreeResources and not the offer's own name, FreeCoins.
    EXPECT_EQ(ads->calls().back(), "ShowRewardedAd(" + kRewarded + ", FreeResources)");
    WatchToTheEnd();
    ASSERT_EQ(outcome.resolved, 1);
    EXPECT_EQ(outcome.value->data.get(), freeCoins.get());
    EXPECT_EQ(outcome.value->drop, (RV{{R::Coin, 50}}));
    EXPECT_EQ(wallet.GetCount(R::Coin), 55);
    std::optional<SaveData> save = Saved();
    ASSERT_TRUE(save.has_value() && save->store.has_value());
    ASSERT_EQ(save->store->rechargablePurchases.size(), 1u);
    EXPECT_EQ(save->store->rechargablePurchases[0].name, "FreeCoins");
    EXPECT_EQ(save->store->rechargablePurchases[0].lastUseTime, engine::Clock::TotalSecondsSince0001());

    // With a new video loaded, the refusal at 599 seconds can come only from the timer, one second
    // short of 600.
    LoadVideo();
    SetNow(599);
    Outcome<AdsResourceRewardDropData> again;
    Watch(store->TryBuy(freeCoins.get()), again);
    EXPECT_EQ(again.rejected, 1);
    // Still the one call from the first purchase: the timer is checked before any video is shown.
    EXPECT_EQ(ads->Count("ShowRewardedAd"), 1);
    SetNow(600);
    Watch(store->TryBuy(freeCoins.get()), again);
    WatchToTheEnd();
    // The outcome is reused, so it now holds one rejection from 599 seconds and one success from
    // 600.
    EXPECT_EQ(again.resolved, 1);
    EXPECT_EQ(wallet.GetCount(R::Coin), 105);
    EXPECT_TRUE(attribution->events().empty());
}

TEST_F(StoreManagerTest, AFreeResourceOfferWhoseVideoFailsPaysNothing) {
    LoadVideo();
    Outcome<AdsResourceRewardDropData> outcome;
    Watch(store->TryBuy(freeCoins.get()), outcome);
    // A video that cannot be shown rejects the purchase at once, while one closed without a reward
    // first waits for a late one.
    ads->Fire(AdFormat::Rewarded, AdCallback::DisplayFailed, kRewarded);
    EXPECT_EQ(outcome.rejected, 1);
    EXPECT_EQ(freeCoins->lastUseTime, 0);
    EXPECT_EQ(wallet.GetCount(R::Coin), 0);
}

TEST_F(StoreManagerTest, APackSwapsItsPriceForItsResourcesReportsBothAndWaitsForTheNextSave) {
    wallet.Set(R::Gem, 12);
    attribution->Clear();
    Outcome<engine::Ref<ResourcePurchaseData>> outcome;
    Watch(store->TryBuy(pack.get(), "store_screen"), outcome);
    ASSERT_EQ(outcome.resolved, 1);
    EXPECT_EQ(outcome.value->get(), pack.get());
    EXPECT_EQ(wallet.GetCount(R::Gem), 2);
    EXPECT_EQ(wallet.GetCount(R::Coin), 500);
    EXPECT_EQ(wallet.GetCount(R::Wood_1), 3);
    const std::string tail = " reason=GemPack place=store_screen add_info=<none>";
    // One payment and two gains. A pack sends no summary event, unlike a gacha.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"u3fbk8: amount=10 resource=Gem" + tail,
                                                "e7qwa2: amount=500 resource=Coin" + tail,
                                                "e7qwa2: amount=3 resource=Wood_1" + tail}));
    // A pack leaves saving to a later save, whereas a gacha or a free offer is saved as part of
    // the purchase.
    EXPECT_FALSE(Saved().has_value());

    attribution->Clear();
    Outcome<engine::Ref<ResourcePurchaseData>> refused;
    Watch(store->TryBuy(pack.get(), "store_screen"), refused);
    // The 2 gems left do not cover the price of 10, so neither side of the exchange takes place.
    EXPECT_EQ(refused.rejected, 1);
    EXPECT_EQ(wallet.GetCount(R::Gem), 2);
    EXPECT_EQ(wallet.GetCount(R::Coin), 500);
    EXPECT_TRUE(attribution->events().empty());
}

// Frames until done, for a few seconds of wall-clock time at most.
template <class F>
bool PumpUntil(F done) {
    // Uses the steady clock because the engine clock is frozen by SetNow and would never reach a
    // deadline.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first frame, so a state already reached costs no step. A
    // timeout returns false, which the callers turn into a failed assertion.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Player::Get().Step(1.0f / 60);
        // The short sleep gives work outside the frame loop, such as the test server's, time to
        // move on.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(StoreManagerTest, AGachaForResourcesGoesToTheCloudWithTheWalletAfterTheExchange) {
    testing_support::CloudSaveTestServer server;
    // The address is in place before the service is created.
    engine::Config::Set(CloudSaveService::URL_SETTING, server.baseUrl());
    persistance->cloudSaveService = std::make_unique<CloudSaveService>();
    persistance->cloudSaveService->SetPrimaryId("player-3");
    server.AddAccount({.id = "player-3"});
    wallet.Set(R::Coin, 100);
    Outcome<GachaDropData> outcome;
    Watch(store->TryBuy(paidGacha.get(), "characters_screen"), outcome);
    ASSERT_EQ(outcome.resolved, 1);
    // The purchase has already resolved, but its upload needs further frames to reach the server.
    ASSERT_TRUE(PumpUntil([&] { return server.formCount() == 1; }));
    testing_support::CloudSaveForm form = server.forms()[0];
    EXPECT_EQ(form.endpoint, "save");
    std::optional<CloudSaveData> sent = CloudSaveData::FromString(form.Value("state"));
    ASSERT_TRUE(sent.has_value());
    ResourcesStorage cloudWallet;
    cloudWallet.Load(sent->resources);
    // All 100 coins went on the price. A state taken before the exchange would still show 100 here
    // and none of the dropped tokens.
    EXPECT_EQ(cloudWallet.GetCount(R::Coin), 0);
    for (const ResourceValue& v : outcome.value->drop) EXPECT_EQ(cloudWallet.GetCount(v.resource), v.count);
}

// ---- through the real services ----

// The main scene with its container, the local advertising network and the attribution
// service that writes analytics.jsonl.
class StoreThroughTheGameTest : public StoreTestBase {};

// Returns one parsed object for each line that is not empty, in the order written. A file that
// cannot be opened gives an empty list.
std::vector<engine::Json> ReadAnalyticsLines() {
    std::vector<engine::Json> lines;
    std::ifstream in(engine::AttributionLocalService::FilePath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(engine::Json::parse(line));
    return lines;
}

TEST_F(StoreThroughTheGameTest, OneGachaForResourcesAndOneForAnAdvertisementReadBackFromTheAnalyticsFile) {
    // Set before the scene is built: the local advertisement closes without a tap and runs
    // briefly, so the test can finish within PumpUntil's limit.
    engine::Config::Set("ads.local.closeMode", "closes_itself");
    engine::Config::Set("ads.local.showLength", "1");
    MakeKnives();
    Knife(0).SetUnlocked(true);
    auto paid = std::make_unique<GachaData>();
    paid->SetName("CardGacha");
    paid->price = ResourceValue(R::Gem, 10);
    paid->dropTemplate = {1, 1, 2};
    paid->duplicatesThreshold = 3;
    auto free = std::make_unique<GachaData>();
    free->SetName("FreeGacha");
    free->rechargeTime = 14400;
    free->ads = true;
    free->dropTemplate = {1, 1};

    testing_support::ServicesScene main("Main");
    // The wallet and the knives belong to the fixture and are only registered here, so the test
    // can read the same objects the store changes.
    main.Register(&wallet).Register(&knives);
    main.Add<ApplicationController>();
    main.Add<PersistanceManager>();
    auto* store = main.Add<StoreManager>();
    main.Add<GachaManager>()->storeGacha = {paid.get(), free.get()};
    // Called once every component is added and the gacha list is filled.
    main.Wake();
    engine::GameObject::Create("Tracker")->AddComponent<Brontavel::Analytics::AnalyticsTracker>();
    wallet.Set(R::Gem, 25);

    // adsManager is tested for null first, because here it is the scene and not the test that
    // supplies it.
    ASSERT_TRUE(PumpUntil([&] { return store->adsManager && store->adsManager->IsRewardedAdReady(); }));
    Outcome<GachaDropData> forGems, forVideo;
    // The gacha for gems is bought first and resolves without a video, so its lines come before
    // those of the advertisement in the file.
    Watch(store->TryBuy(paid.get(), "store_screen"), forGems);
    Watch(store->TryBuy(free.get(), "store_screen"), forVideo);
    // Waits for either result, so a rejection fails the assertion below at once and does not run
    // into the time limit.
    ASSERT_TRUE(PumpUntil([&] { return forVideo.resolved + forVideo.rejected > 0; }));
    ASSERT_EQ(forGems.resolved, 1);
    ASSERT_EQ(forVideo.resolved, 1);
    EXPECT_EQ(wallet.GetCount(R::Gem), 15);

    std::vector<std::string> seen;
    for (const engine::Json& line : ReadAnalyticsLines()) {
        // Events are flattened to the token and their own parameters, again from index 7 on. Other
        // lines are kept as their kind alone, which is enough to check their place in the order.
        std::string kind = line["kind"];
        if (kind == "event") {
            std::string text = line["token"].get<std::string>();
            const engine::Json& params = line["parameters"];
            for (size_t i = 7; i < params.size(); ++i)
                text += " " + params[i][0].get<std::string>() + "=" +
                        (params[i][1].is_null() ? std::string("<none>") : params[i][1].get<std::string>());
            seen.push_back(text);
        } else {
            seen.push_back(kind);
        }
    }
    const RV& gems = forGems.value->drop;
    auto name = [](R r) { return std::string(ResourceTypeName(r)); };
    const std::string tail = " reason=CardGacha place=store_screen add_info=<none>";
    // Start, then the five events of the gem purchase, then the video with its revenue between
    // start and complete. The drop from the free gacha adds no line of its own.
    const std::vector<std::string> expected = {
        "start",
        "u3fbk8 amount=10 resource=Gem" + tail,
        "e7qwa2 amount=1 resource=" + name(gems[0].resource) + tail,
        "e7qwa2 amount=1 resource=" + name(gems[1].resource) + tail,
        "e7qwa2 amount=2 resource=" + name(gems[2].resource) + tail,
        "g5yth3 " + name(gems[0].resource) + "=1 " + name(gems[1].resource) + "=1 " + name(gems[2].resource) +
            "=2",
        "s6bxo4 counter=1 ad_type=RewardedVideo result=start placement=" + kRewarded,
        "ad_revenue",
        "s6bxo4 counter=1 ad_type=RewardedVideo result=complete placement=" + kRewarded,
    };
    EXPECT_EQ(seen, expected);
    // The secret settings appear nowhere in the file.
    std::ifstream raw(engine::AttributionLocalService::FilePath());
    // The raw text is searched and not the parsed fields, so a match anywhere in a line would
    // count. The extra parentheses around the first argument keep this from being read as a
    // function declaration.
    std::string all((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("k7pmq3vxtr5h"), std::string::npos);
}

}  // namespace
