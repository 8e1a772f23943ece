/*
 * Checks a wallet of resource counts: setting, adding, spending, exchanging, and writing the
 * counts to text and reading them back. The fixture gives it three resource rows and records the
 * change event and the failed-spend event in separate lists, so tests can check counts, deltas and
 * the order of events. Since preparing a wallet with Set raises events too, tests clear the change
 * list before the step they examine. A derived fixture moves the stored settings to a temporary
 * folder for the tests of text that can't be parsed. The last tests cover resource lists and type
 * names without a wallet.
 */
#include "game/progression/economy/ResourcesStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/Settings.h"
#include "tests/support/TempFolder.h"

namespace {

// In a change event, count is the amount after the change and delta the difference. In a failed
// spend, count is the amount still held and delta the refused price as a negative number.
struct Change {
    ResourceType type;
    int count;
    int delta;
    friend bool operator==(const Change&, const Change&) = default;
};

// A wallet with coins capped at 300, gems uncapped, and the events it raised.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In a row, the third value is the worth used for exchange, the fifth is the cap, where 0
        // means no cap, and the sixth is the count given by the defaults.
        wallet.resourcesData = {
            {ResourceType::Coin, false, 1, {}, 300, 50},
            {ResourceType::Gem, false, 10, {}, 0, 0},
            {ResourceType::Wood_1, true, 100, {}, 0, 5},
        };
        wallet.CountChanged.Subscribe([this](ResourceType t, int c, int d) { changes.push_back({t, c, d}); });
        wallet.SpendFailed.Subscribe([this](ResourceType t, int c, int d) { failures.push_back({t, c, d}); });
    }
    ResourcesStorage wallet;
    std::vector<Change> changes;
    std::vector<Change> failures;
};

TEST_F(WalletTest, AbsentMapAndAbsentTypeReadAsZero) {
    // A new wallet has no map at all, which differs from an empty one: it saves as "null". Reading
    // a count works without it.
    EXPECT_FALSE(wallet.resources().has_value());
    EXPECT_EQ(wallet.GetCount(ResourceType::Coin), 0);
    // Axe has neither a row nor a count. It reads as 0, which covers a need of 0 but not of 1.
    EXPECT_TRUE(wallet.HaveEnough(ResourceType::Axe, 0));
    EXPECT_FALSE(wallet.HaveEnough(ResourceType::Axe, 1));
}

TEST_F(WalletTest, SetCapsAtMaxCountAndAlwaysRaises) {
    wallet.Set(ResourceType::Coin, 100);
    wallet.Set(ResourceType::Coin, 500);
    wallet.Set(ResourceType::Coin, 300);
    wallet.Set(ResourceType::Gem, 500);
    wallet.Set(ResourceType::Gem, -4);  // no lower bound
    // Deltas are measured on the stored counts: the request for 500 coins is cut to 300, so going
    // from 100 gives 200. Setting 300 again still raises an event, with delta 0, and gems going
    // from 500 to -4 give -504.
    EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Coin, 100, 100},
                                           {ResourceType::Coin, 300, 200},
                                           {ResourceType::Coin, 300, 0},
                                           {ResourceType::Gem, 500, 500},
                                           {ResourceType::Gem, -4, -504}}));
}

TEST_F(WalletTest, AddSaturatesInsteadOfWrapping) {
    wallet.Set(ResourceType::Gem, 151);
    // 151 plus the largest int does not fit an int; wrapped to 32 bits it would be -2147483498,
    // turning a large gain into a debt. The sum stops at the largest int instead.
    wallet.Add(ResourceType::Gem, 2147483647);
    EXPECT_EQ(wallet.GetCount(ResourceType::Gem), 2147483647);
    wallet.Add(ResourceType::Gem, 1);
    EXPECT_EQ(wallet.GetCount(ResourceType::Gem), 2147483647);
    wallet.Add(ResourceType::Coin, 2147483647);
    EXPECT_EQ(wallet.GetCount(ResourceType::Coin), 300) << "the cap still holds";
    wallet.Set(ResourceType::Wood_1, -2147483647);
    wallet.Add(ResourceType::Wood_1, -10);
    // The lower end saturates too. The smallest int is written as a subtraction because 2147483648
    // does not fit an int, so negating that literal would not have type int.
    EXPECT_EQ(wallet.GetCount(ResourceType::Wood_1), -2147483647 - 1);
}

TEST_F(WalletTest, AddRangeAddsInOrderAndKeepsEmptySlots) {
    // An empty slot, None with count 0, is treated as any other entry: it gets a key in the map
    // and raises an event.
    std::vector<ResourceValue> drop{{ResourceType::Gem, 2}, {ResourceType::None, 0}, {ResourceType::Gem, 3}};
    wallet.AddRange(drop);
    EXPECT_EQ(wallet.GetCount(ResourceType::Gem), 5);
    EXPECT_TRUE(wallet.resources()->Contains(ResourceType::None));
    EXPECT_EQ(changes[1], (Change{ResourceType::None, 0, 0}));
    wallet.AddRange(std::optional<std::vector<ResourceValue>>{});
    // The three events come from the first list, one for each entry with no merging of the two gem
    // entries. A missing list adds none.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(WalletTest, SingleSpendCallsBackBeforeTheChangeEvent) {
    wallet.Set(ResourceType::Gem, 10);
    changes.clear();
    std::vector<std::string> order;
    // This handler notes only the order. In a single spend the callback runs before the event,
    // while a list spend runs it after the last event, so code shared by both can't rely on one
    // order.
    wallet.CountChanged.Subscribe([&](ResourceType, int, int) { order.push_back("changed"); });
    EXPECT_TRUE(wallet.TryToSpend({ResourceType::Gem, 4}, [&] { order.push_back("callback"); }));
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "changed"}));
    EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Gem, 6, -4}}));
}

TEST_F(WalletTest, RefusedSpendReportsHeldCountAndChangesNothing) {
    wallet.Set(ResourceType::Gem, 3);
    bool called = false;
    EXPECT_FALSE(wallet.TryToSpend(ResourceType::Gem, 5, [&] { called = true; }));
    EXPECT_FALSE(wallet.TryToSpend(ResourceType::Axe, 2));
    EXPECT_FALSE(called);
    EXPECT_EQ(wallet.GetCount(ResourceType::Gem), 3);
    // The failure reports what is held, 3 gems and 0 axes, next to the refused price. The callback
    // is not run and the count stays.
    EXPECT_EQ(failures, (std::vector<Change>{{ResourceType::Gem, 3, -5}, {ResourceType::Axe, 0, -2}}));
}

TEST_F(WalletTest, ListSpendMergesTypesAndIsAllOrNothing) {
    wallet.Set(ResourceType::Coin, 20);
    wallet.Set(ResourceType::Gem, 1);
    changes.clear();
    // Coin appears twice and is merged to 15, which the 20 held would cover. Gem needs 2 with 1
    // held, so the whole price is refused and no coin is taken.
    std::vector<ResourceValue> price{{ResourceType::Coin, 10}, {ResourceType::Gem, 2}, {ResourceType::Coin, 5}};
    EXPECT_FALSE(wallet.TryToSpend(price));
    EXPECT_EQ(wallet.GetCount(ResourceType::Coin), 20);
    EXPECT_EQ(failures, (std::vector<Change>{{ResourceType::Gem, 1, -2}}));
    EXPECT_TRUE(changes.empty());

    wallet.Set(ResourceType::Gem, 2);
    changes.clear();
    std::vector<std::string> order;
    wallet.CountChanged.Subscribe([&](ResourceType, int, int) { order.push_back("changed"); });
    EXPECT_TRUE(wallet.TryToSpend(price, [&] { order.push_back("callback"); }));
    // One event for each merged type and not for each entry: 20 - 15 leaves 5 coins and 2 - 2
    // leaves 0 gems.
    EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Coin, 5, -15}, {ResourceType::Gem, 0, -2}}));
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "changed", "callback"}));
}

TEST_F(WalletTest, ListSpendWithEmptySlotsSucceedsOnAFreshWallet) {
    std::vector<ResourceValue> price{{ResourceType::None, 0}, {ResourceType::None, 0}};
    EXPECT_TRUE(wallet.TryToSpend(price));
    // The two empty slots merge into one entry of 0, which can be paid even though the wallet has
    // no map yet, and it raises a single event.
    EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::None, 0, 0}}));
}

TEST_F(WalletTest, ExchangeRoundsUp) {
    // The value given is divided by the worth of the target and rounded up: 15 coins of worth 1
    // are 1.5 gems of worth 10, so 2. One coin against wood of worth 100 still gives 1, and 3 gems
    // give exactly 30 coins.
    EXPECT_EQ(wallet.GetChangeValue({ResourceType::Coin, 15}, ResourceType::Gem), (ResourceValue{ResourceType::Gem, 2}));
    EXPECT_EQ(wallet.GetChangeValue({ResourceType::Coin, 1}, ResourceType::Wood_1),
              (ResourceValue{ResourceType::Wood_1, 1}));
    EXPECT_EQ(wallet.GetChangeValue({ResourceType::Gem, 3}, ResourceType::Coin), (ResourceValue{ResourceType::Coin, 30}));
}

TEST_F(WalletTest, LackValueIsNeverNegative) {
    wallet.Set(ResourceType::Gem, 3);
    EXPECT_EQ(wallet.GetLackValue({ResourceType::Gem, 5}).count, 2);
    // Holding 3 with 1 needed would give -2 by plain subtraction; a surplus is reported as 0.
    EXPECT_EQ(wallet.GetLackValue({ResourceType::Gem, 1}).count, 0);
}

TEST_F(WalletTest, SaveWritesIndentedNamesInInsertionOrder) {
    EXPECT_EQ(wallet.Save(), "null");
    wallet.Set(ResourceType::Gem, 4);
    wallet.Set(ResourceType::Coin, 250);
    wallet.Set(ResourceType::KitchenKnife, 1);
    // The order is that of the first Set for a type, not that of the resource rows, where Coin
    // stands before Gem. KitchenKnife has no row and is saved all the same.
    EXPECT_EQ(wallet.Save(), "{\n  \"Gem\": 4,\n  \"Coin\": 250,\n  \"KitchenKnife\": 1\n}");
}

TEST_F(WalletTest, LoadReplacesTheMapWithoutCapsAndRaisesZeroDeltas) {
    wallet.Set(ResourceType::Gem, 9);
    changes.clear();
    wallet.Load("{\n  \"Coin\": 900,\n  \"Axe\": 2\n}");
    EXPECT_EQ(wallet.GetCount(ResourceType::Coin), 900);
    EXPECT_EQ(wallet.GetCount(ResourceType::Gem), 0);
    // The loaded entries raise events with delta 0, so a listener sees the new count but no gain.
    // 900 coins stay above the cap of 300, which applies to Set and not to loading. Gem vanishes
    // from the map without an event of its own.
    EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Coin, 900, 0}, {ResourceType::Axe, 2, 0}}));
}

TEST_F(WalletTest, SavedTextReadsBack) {
    wallet.Set(ResourceType::Wood_1, 7);
    wallet.Set(ResourceType::Coin, 12);
    // This wallet is given no resource rows, so the text has to be readable from the resource
    // names alone.
    ResourcesStorage other;
    other.Load(wallet.Save());
    EXPECT_EQ(*other.resources(), *wallet.resources());
}

// Which texts give an empty wallet and which give the default counts.
TEST_F(WalletTest, LoadOfMissingOrBrokenTextGivesDefaults) {
    // The flag tells whether defaults are expected. An empty object is a valid wallet with nothing
    // in it and must stay empty; blank text, null, cut-off text and an array hold no wallet and
    // give 50 coins and 5 wood.
    const std::vector<std::tuple<std::string, bool>> cases{
        {"{}", false}, {"", true}, {"null", true}, {"{\"Coin\": ", true}, {"[1, 2]", true}};
    for (const auto& [text, defaults] : cases) {
        ResourcesStorage fresh;
        fresh.resourcesData = wallet.resourcesData;
        fresh.Load(text);
        EXPECT_EQ(fresh.GetCount(ResourceType::Coin), defaults ? 50 : 0) << text;
        EXPECT_EQ(fresh.GetCount(ResourceType::Wood_1), defaults ? 5 : 0) << text;
        // The default for gems is 0, and such a default leaves no key in the map.
        EXPECT_FALSE(fresh.resources()->Contains(ResourceType::Gem)) << text;
    }
}

// A wallet whose stored settings are in a fresh folder.
class DamagedWalletTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        // The folder is switched before the settings are reopened, so that they are read from the
        // temporary folder.
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
    }
    void TearDown() override {
        engine::Settings::Reopen();
        // Back to the test programme's own folder, never the player's.
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }
    // Members are destroyed after TearDown has run, so the folder object outlives the time in
    // which the settings use its path.
    testing_support::TempFolder folder{"wallet-test"};
    engine::CaptureLogSink log;
};

TEST_F(DamagedWalletTest, AWalletThatDoesNotParseIsKeptAsideOnTheDeviceAndNamedInTheLog) {
    const std::string damaged = "{\"Coin\": 4000, \"Gem\": ";
    wallet.Load(damaged);
    EXPECT_EQ(wallet.GetCount(ResourceType::Coin), 50) << "the game plays on with the defaults";
    engine::Settings::Reopen();  // read back from the file
    // The copy has to equal the damaged text exactly, cut-off end included, so that nothing in it
    // is lost when the defaults take over.
    EXPECT_EQ(engine::Settings::GetString(ResourcesStorage::DAMAGED_KEY), damaged);
    const std::string settingsFile = (folder.path() / "settings.json").string();
    // The error names the settings file, the key of the wallet and the key of the kept copy, which
    // together tell a reader of the log where to find the text.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, settingsFile));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"resources\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ResourcesStorage::DAMAGED_KEY));
}

TEST_F(DamagedWalletTest, AWalletThatReadsIsNotKeptAside) {
    wallet.Load("{\"Coin\": 4}");
    // "null" is what a wallet without a map saves, so it gives defaults but does not count as
    // damage.
    wallet.Load("null");
    EXPECT_FALSE(engine::Settings::HasKey(ResourcesStorage::DAMAGED_KEY));
}

TEST_F(WalletTest, LoadSkipsEntriesThatAreNotResources) {
    // An unknown name and a value that is not a number are skipped one by one, without dropping
    // the entries after them or falling back to the defaults.
    wallet.Load("{\"Coin\": 3, \"Diamond\": 5, \"Gem\": \"lots\", \"Axe\": 1}");
    EXPECT_EQ(wallet.GetCount(ResourceType::Coin), 3);
    EXPECT_EQ(wallet.GetCount(ResourceType::Axe), 1);
    EXPECT_EQ(wallet.resources()->size(), 2u);
}

TEST_F(WalletTest, HaveEnoughOfAListStacksWhenAsked) {
    wallet.Set(ResourceType::Gem, 3);
    std::vector<ResourceValue> need{{ResourceType::Gem, 2}, {ResourceType::Gem, 2}};
    // Unstacked, the entries are compared one at a time and 3 covers 2 both times. Stacked, they
    // ask for 4 and fail.
    EXPECT_TRUE(wallet.HaveEnough(need, false));
    EXPECT_FALSE(wallet.HaveEnough(need, true));
    EXPECT_TRUE(wallet.HaveEnough(std::vector<ResourceValue>{}, true));
}

TEST(ResourceValueTest, StackMergesInFirstOccurrenceOrder) {
    std::vector<ResourceValue> list{
        {ResourceType::Gem, 1}, {ResourceType::Coin, 10}, {ResourceType::Gem, 2}, {ResourceType::Coin, 5}};
    // Gem comes first because it is met first, with 1 + 2 = 3, then Coin with 10 + 5 = 15.
    EXPECT_EQ(ResourceValue::Stack(list),
              (std::vector<ResourceValue>{{ResourceType::Gem, 3}, {ResourceType::Coin, 15}}));
    // A value built from a type alone stands for one piece.
    EXPECT_EQ(ResourceValue(ResourceType::Axe).count, 1);
}

TEST(ResourceValueTest, ConvertDictToArrKeepsOrderAndMissingStaysMissing) {
    // A null map gives no list at all, which a caller can tell from an empty one.
    EXPECT_FALSE(ResourceValue::ConvertDictToArr(nullptr).has_value());
    ResourceMap map;
    map.Set(ResourceType::Metall_1, 2);
    map.Set(ResourceType::Coin, 7);
    EXPECT_EQ(*ResourceValue::ConvertDictToArr(&map),
              (std::vector<ResourceValue>{{ResourceType::Metall_1, 2}, {ResourceType::Coin, 7}}));
}

TEST(ResourceTypeTest, NamesReadBack) {
    // Goes through 256 numeric values and skips those without a name, so a newly named type in
    // this range is covered without a change here.
    for (int v = 0; v < 256; ++v) {
        auto type = static_cast<ResourceType>(v);
        std::string_view name = ResourceTypeName(type);
        if (name.empty()) continue;
        EXPECT_EQ(ParseResourceType(name), type);
    }
    EXPECT_EQ(ResourceTypeName(ResourceType::Instrument_1), "Instrument_1");
    // Parsing respects case, so saved names must match exactly.
    EXPECT_FALSE(ParseResourceType("coin").has_value());
}

}  // namespace
