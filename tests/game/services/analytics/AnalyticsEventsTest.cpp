// The wire form of every analytics event: token, the seven base parameters first, then the
// event's own parameters in order, every value a string.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/analytics/AdClickEvent.h"
#include "game/services/analytics/AdRevenueEvent.h"
#include "game/services/analytics/AdViewEvent.h"
#include "game/services/analytics/EndSessionEvent.h"
#include "game/services/analytics/GachaReceiveEvent.h"
#include "game/services/analytics/KnifeOpenEvent.h"
#include "game/services/analytics/KnifeUpgradeEvent.h"
#include "game/services/analytics/LevelFinishEvent.h"
#include "game/services/analytics/ResourceReceiveEvent.h"
#include "game/services/analytics/ResourcesReceiveEvent.h"
#include "game/services/analytics/StoreEvent.h"
#include "game/services/analytics/TutorialStepEvent.h"
#include "game/services/analytics/UserStatusEvent.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Brontavel::Analytics;
using engine::AttributionParameter;
using Params = std::vector<AttributionParameter>;

// A wallet below zero shows with its minus sign.
const BaseEventData kBase{3, -5, 250, 61, 7200, 2, 14};

// Spells out kBase by hand as the wire should show it, with keys in wire order. It does not read
// kBase, so a wrong conversion or a swapped field in the events cannot hide here. Whoever changes
// a number in kBase must change its string too: -5 there is "-5" here.
Params BaseParams() {
    return {{"total_knifes", "3"},    {"hard_balance", "-5"}, {"soft_balance", "250"}, {"session_time", "61"},
            {"in_game_time", "7200"}, {"ad_views", "2"},      {"max_level", "14"}};
}

// Puts an event's own parameters behind the seven base ones. The result is compared as a vector,
// so position counts as much as content: the same pairs in another order fail.
Params WithBase(Params own) {
    Params all = BaseParams();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// One row of the table. The event is held as a factory and not as an object, because the rows are
// copied out of a braced list and a unique_ptr member could not be copied. Each call of make also
// gives a fresh event with no base data set.
struct GoldenCase {
    const char* name;
    std::function<std::unique_ptr<BaseEvent>()> make;
    std::string token;
    Params own;
};

// Builds a factory that keeps copies of its arguments, so strings and lists written in the table
// live as long as the row does. A braced list cannot be deduced for a parameter pack, which is why
// the rows spell out std::optional and RV around their values.
template <class E, class... A>
std::function<std::unique_ptr<BaseEvent>()> Make(A... args) {
    return [=] { return std::make_unique<E>(args...); };
}

using RV = std::vector<ResourceValue>;
using R = ResourceType;

const std::vector<GoldenCase>& GoldenCases() {
    // Absent values come in two forms. A missing text, such as the knife or add_info, keeps its
    // key with no value, so later parameters hold their places. A missing resource list adds no
    // keys at all. Lists are written entry by entry without merging: Machete twice gives the key
    // twice. Constructor order is not wire order either: AdViewEvent takes the placement before
    // the result but writes the result first.
    static const std::vector<GoldenCase> cases = {
        {"user status", Make<UserStatusEvent>(), "m3vqk9", {}},
        {"end session", Make<EndSessionEvent>(), "p9cme2", {}},
        {"ad view start",
         Make<AdViewEvent>(4, std::string("RewardedVideo"), std::string("a1c4e7b20d9f3168"),
                           std::string("start")),
         "s6bxo4",
         {{"counter", "4"},
          {"ad_type", "RewardedVideo"},
          {"result", "start"},
          {"placement", "a1c4e7b20d9f3168"}}},
        {"ad click",
         Make<AdClickEvent>(5, std::string("Interstitial")),
         "r2wdg7",
         {{"counter", "5"}, {"ad_type", "Interstitial"}}},
        {"store left", Make<StoreEvent>(), "qerfom", {{"result", "left"}}},
        {"tutorial step", Make<TutorialStepEvent>(3), "h8zpe1", {{"step", "3"}}},
        {"tutorial skipped",
         Make<TutorialStepEvent>(static_cast<int>(TutorialStepEvent::Skipped)),
         "h8zpe1",
         {{"step", "0"}}},
        {"tutorial start",
         Make<TutorialStepEvent>(static_cast<int>(TutorialStepEvent::Start)),
         "h8zpe1",
         {{"step", "-1"}}},
        {"tutorial finish",
         Make<TutorialStepEvent>(static_cast<int>(TutorialStepEvent::Finish)),
         "x4tlyw",
         {}},
        {"gacha drop",
         Make<GachaReceiveEvent>(std::optional<RV>(RV{{R::Axe, 1}, {R::Kabar, 2}, {R::None, 0}})),
         "g5yth3",
         {{"Axe", "1"}, {"Kabar", "2"}, {"None", "0"}}},
        {"gacha same type twice",
         Make<GachaReceiveEvent>(std::optional<RV>(RV{{R::Machete, 1}, {R::Machete, 1}})),
         "g5yth3",
         {{"Machete", "1"}, {"Machete", "1"}}},
        {"gacha without a drop", Make<GachaReceiveEvent>(std::optional<RV>()), "g5yth3", {}},
        {"knife open",
         Make<KnifeOpenEvent>(std::optional<std::string>("Karambit")),
         "d2mzo6",
         {{"knife", "Karambit"}}},
        {"knife upgrade",
         Make<KnifeUpgradeEvent>(std::optional<std::string>("Axe"), 3, 12),
         "b9rxl4",
         {{"knife", "Axe"}, {"knife_level", "3"}, {"last_passed_level", "12"}}},
        {"level win",
         Make<LevelWinEvent>(7, std::optional<std::string>("Default"), 12.9f,
                             std::optional<RV>(RV{{R::Coin, 150}, {R::Wood_1, 3}, {R::Bottle_1, -1}})),
         "o4nsc7",
         {{"current_level", "7"},
          {"knife", "Default"},
          {"result", "win"},
          {"level_time", "12"},
          {"Coin", "150"},
          {"Wood_1", "3"},
          {"Bottle_1", "-1"}}},
        {"level win without resources",
         Make<LevelWinEvent>(1, std::optional<std::string>("Default"), 59.99f, std::optional<RV>()),
         "o4nsc7",
         {{"current_level", "1"}, {"knife", "Default"}, {"result", "win"}, {"level_time", "59"}}},
        {"level lose",
         Make<LevelLoseEvent>(8, std::optional<std::string>("Axe"), 0.99f),
         "o4nsc7",
         {{"current_level", "8"}, {"knife", "Axe"}, {"result", "lose"}, {"level_time", "0"}}},
        {"level exit",
         Make<LevelExitEvent>(9, std::optional<std::string>("Axe"), -3.7f),
         "o4nsc7",
         {{"current_level", "9"}, {"knife", "Axe"}, {"result", "exit"}, {"level_time", "-3"}}},
        {"level without a knife",
         Make<LevelLoseEvent>(2, std::optional<std::string>(), 4.0f),
         "o4nsc7",
         {{"current_level", "2"}, {"knife", std::nullopt}, {"result", "lose"}, {"level_time", "4"}}},
        {"resource received",
         Make<ResourceReceiveEvent>(ResourceValue(R::Metall_1, 4), std::optional<std::string>("chest"),
                                    std::optional<std::string>("level"), std::optional<std::string>()),
         "e7qwa2",
         {{"amount", "4"},
          {"resource", "Metall_1"},
          {"reason", "chest"},
          {"place", "level"},
          {"add_info", std::nullopt}}},
        {"resource spent",
         Make<ResourceSpendEvent>(-2, R::KitchenKnife, std::optional<std::string>("Axe"),
                                  std::optional<std::string>("character_screen"),
                                  std::optional<std::string>("upgrade")),
         "u3fbk8",
         {{"amount", "-2"},
          {"resource", "KitchenKnife"},
          {"reason", "Axe"},
          {"place", "character_screen"},
          {"add_info", "upgrade"}}},
        {"resource of no known type",
         Make<ResourceReceiveEvent>(1, static_cast<R>(77), std::optional<std::string>("x"),
                                    std::optional<std::string>("y"), std::optional<std::string>()),
         "e7qwa2",
         {{"amount", "1"}, {"resource", "77"}, {"reason", "x"}, {"place", "y"}, {"add_info", std::nullopt}}},
    };
    return cases;
}

class AnalyticsEventsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Attribution::SetCurrent(&attribution);  // the world reset took it down
    }
    // Base data has to be set before Send, which writes whatever the event holds at that moment.
    // The template keeps the concrete type, so both calls work without the cast that the table
    // test needs.
    template <class E>
    void SendWithBase(E& event) {
        event.SetBaseData(kBase);
        event.Send();
    }
    // The test framework builds a new fixture for each test, so the records start empty every
    // time. Within one test they pile up until Clear is called.
    testing_support::FakeAttribution attribution;
};

// Runs the rows one after another through the same fake. A failed ASSERT ends the whole test and
// leaves later rows unchecked, while a failed EXPECT goes on. The name streamed into each check
// tells which row it was.
TEST_F(AnalyticsEventsTest, EveryEventWritesItsTokenTheBaseParametersAndThenItsOwnInOrder) {
    for (const GoldenCase& c : GoldenCases()) {
        // Without this the size check below would also count the events of earlier rows.
        attribution.Clear();
        std::unique_ptr<BaseEvent> event = c.make();
        event->SetBaseData(kBase);
        // The factory hands back a BaseEvent, and sending goes through IAdjustEvent. The cast
        // gives null for an event that does not implement that interface, so the check must come
        // before the call.
        auto* adjust = dynamic_cast<IAdjustEvent*>(event.get());
        ASSERT_NE(adjust, nullptr) << c.name;
        adjust->Send();
        ASSERT_EQ(attribution.events().size(), 1u) << c.name;
        EXPECT_EQ(attribution.events()[0].token, c.token) << c.name;
        EXPECT_EQ(attribution.events()[0].callbackParameters, WithBase(c.own)) << c.name;
    }
}

// Base data that was never set counts as zeros, and its keys are still written. A parameter with
// no value would fail here as well, because an empty optional does not equal "0".
TEST_F(AnalyticsEventsTest, AnEventNeverGivenBaseDataWritesZeros) {
    UserStatusEvent event;
    event.Send();
    ASSERT_EQ(attribution.events().size(), 1u);
    for (const AttributionParameter& p : attribution.events()[0].callbackParameters)
        EXPECT_EQ(p.value, "0") << p.key;
}

// Ad revenue takes the other road into the SDK: it lands among the revenue records, not the
// events. The amount stays a number there, and only the callback parameters are strings. The
// second constructor argument, 6, comes out as the counter behind the base parameters.
TEST_F(AnalyticsEventsTest, AdRevenueIsARevenueRecordInDollarsWithTheAdsNetworkUnitAndPlacement) {
    engine::AdInfo info;
    info.adUnitIdentifier = "a1c4e7b20d9f3168";
    info.networkName = "Local";
    info.placement = "Revive";
    info.revenue = 0.0125;
    AdRevenueEvent event(info, 6);
    SendWithBase(event);
    // Nothing may be tracked as an ordinary event besides the revenue record.
    EXPECT_TRUE(attribution.events().empty());
    ASSERT_EQ(attribution.revenues().size(), 1u);
    const engine::AttributionAdRevenue& r = attribution.revenues()[0];
    EXPECT_EQ(r.source, engine::AttributionAdRevenue::kSourceAdvertisingMediation);
    EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.network, "Local");
    EXPECT_EQ(r.adUnit, "a1c4e7b20d9f3168");
    EXPECT_EQ(r.placement, "Revive");
    EXPECT_EQ(r.callbackParameters, WithBase({{"counter", "6"}}));
}

// A list event has no record of its own; it fans out into single events in list order. Entries of
// the same type are not summed: Wood_1 with 5 and again with 2 gives two events, not one with 7.
TEST_F(AnalyticsEventsTest, AListEventSendsOneSingleEventPerResourceWithTheSameBaseReasonAndPlace) {
    ResourcesSpendEvent spend(RV{{R::Wood_1, 5}, {R::Coin, 300}, {R::Wood_1, 2}}, std::string("Axe"),
                              std::string("character_screen"), std::string("upgrade"));
    SendWithBase(spend);
    const Params tail = {{"reason", "Axe"}, {"place", "character_screen"}, {"add_info", "upgrade"}};
    // Amount and resource differ per event and stand before the shared tail, so each expected list
    // is put together as base, pair, tail.
    auto expected = [&](const char* amount, const char* resource) {
        Params own = {{"amount", amount}, {"resource", resource}};
        own.insert(own.end(), tail.begin(), tail.end());
        return WithBase(own);
    };
    ASSERT_EQ(attribution.events().size(), 3u);
    for (const auto& e : attribution.events()) EXPECT_EQ(e.token, ResourceSpendEvent::TOKEN);
    EXPECT_EQ(attribution.events()[0].callbackParameters, expected("5", "Wood_1"));
    EXPECT_EQ(attribution.events()[1].callbackParameters, expected("300", "Coin"));
    EXPECT_EQ(attribution.events()[2].callbackParameters, expected("2", "Wood_1"));

    // Starts the count again, so that the three spend events do not mix with the single receive
    // event.
    attribution.Clear();
    // The last argument is left out here, which still writes add_info, as a key without a value.
    ResourcesReceiveEvent receive(RV{{R::Gem, 10}}, std::string("double_reward"),
                                  std::string("colelct_resources_screen"));
    SendWithBase(receive);
    ASSERT_EQ(attribution.events().size(), 1u);
    EXPECT_EQ(attribution.events()[0].token, ResourceReceiveEvent::TOKEN);
    EXPECT_EQ(attribution.events()[0].callbackParameters, WithBase({{"amount", "10"},
                                                                    {"resource", "Gem"},
                                                                    {"reason", "double_reward"},
                                                                    {"place", "colelct_resources_screen"},
                                                                    {"add_info", std::nullopt}}));
}

// An empty list and an absent one behave alike: no event goes out, not even one with the base
// parameters alone. The three sends share one check at the end, since none of them may leave a
// record.
TEST_F(AnalyticsEventsTest, AListEventWithAnEmptyOrAbsentListSendsNothing) {
    ResourcesReceiveEvent empty(RV{}, std::string("level_win"), std::string("level_finish"));
    ResourcesReceiveEvent absent(std::nullopt, std::string("level_win"), std::string("level_finish"));
    ResourcesSpendEvent absentSpend(std::nullopt, std::string("revive"), std::string("fail_screen"));
    SendWithBase(empty);
    SendWithBase(absent);
    SendWithBase(absentSpend);
    EXPECT_TRUE(attribution.events().empty());
}

// The JSON comes from the stored base data, so no Send is needed. Numbers are quoted as on the
// wire, including "-5". The two raw literals join into one string without a break between them.
TEST_F(AnalyticsEventsTest, TheBaseValuesAsJsonAreQuotedDecimalsInOrderWithoutWhiteSpace) {
    UserStatusEvent event;
    event.SetBaseData(kBase);
    EXPECT_EQ(event.ToJson(),
              R"({"total_knifes":"3","hard_balance":"-5","soft_balance":"250","session_time":"61",)"
              R"("in_game_time":"7200","ad_views":"2","max_level":"14"})");
}

// Each event chooses its own text. UserStatusEvent prints only the base part, StoreEvent puts its
// own part before the base, the reverse of the wire order, and TutorialStepEvent prints just its
// step and leaves the base out.
TEST_F(AnalyticsEventsTest, TextForms) {
    const std::string base =
        "BaseEvent. total_knifes: 3, hard_balance: -5, soft_balance: 250, session_time: 61, "
        "in_game_time: 7200, ad_views: 2, max_level: 14";
    UserStatusEvent status;
    status.SetBaseData(kBase);
    EXPECT_EQ(status.ToString(), base);
    StoreEvent store;
    store.SetBaseData(kBase);
    EXPECT_EQ(store.ToString(), "StoreEvent. result: left, " + base);
    TutorialStepEvent step(5);
    EXPECT_EQ(step.ToString(), "TutorialStep. 5");
}

}  // namespace
