// The chest: when it dies it frees the knife stuck in it before switching itself off, pays
// its content straight into the wallet and reports the receipt to analytics.
#include "game/world/pickups/Chest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/ResourceReceiveEvent.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/TestWorld.h"

// Notes when the object it sits on is switched off.
class DisableRecorder : public engine::Behaviour {
public:
    // Counts instead of keeping a flag, so an object that went off and came back on still shows
    // it.
    int disabled = 0;
    void OnDisable() override { ++disabled; }
    static void Reflect(engine::TypeBuilder<DisableRecorder>& t) { t.Base<engine::Behaviour>(); }
};

namespace {

using Brontavel::Analytics::ResourceReceiveEvent;
using engine::Vector3;

class ChestTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Attribution::SetCurrent(&attribution);  // the world reset took it down
        wallet = std::make_unique<ResourcesStorage>();
        // A balance that is not zero tells adding from overwriting: 5 gems on top of 7 must give
        // 12.
        wallet->Set(ResourceType::Gem, 7);
        analytics = std::make_unique<AnalyticsProvider>();
    }
    // Kept out of SetUp so that a test can leave the container empty. The container gets raw
    // pointers, and the fixture stays the owner of both services.
    void RegisterServices() {
        DIContainerTestAccess::RegisterAs<ResourcesStorage>(wallet.get());
        DIContainerTestAccess::RegisterAs<AnalyticsProvider>(analytics.get());
    }
    // Everything is filled in while the object is off, because enabling already acts on the
    // values. With health 0 the chest dies inside the last SetActive, so its type and count must
    // be set by then, and the returned chest is already switched off.
    Chest* MakeChest(int health = 3, ResourceType type = ResourceType::Gem, int count = 5) {
        auto* go = engine::GameObject::Create("Chest");
        go->AddComponent<engine::BoxCollider>();
        go->SetActive(false);
        auto* chest = go->AddComponent<Chest>();
        chest->SetMaxHealth(health);
        chest->resourceType = type;
        chest->count = count;
        go->SetActive(true);
        return chest;
    }
    // Places the knife directly instead of flying it in, so no frames have to run. Afterwards the
    // knife's transform is a child of the chest.
    static Knife* StuckIn(Chest* chest) {
        Knife* knife = knife_test::MakeKnife({}, {0, 1, 0});
        knife->PlaceTo(knife_test::PointOn(chest->transform(), {0, 0.5f, 0}, {0, 1, 0}));
        return knife;
    }
    // A missing key gives nullopt, which differs from every string, so an absent parameter cannot
    // pass for an empty one. With duplicate keys the first wins.
    static std::optional<std::string> Param(const engine::AttributionEvent& e, const std::string& key) {
        for (const auto& p : e.callbackParameters)
            if (p.key == key) return p.value;
        return std::nullopt;
    }

    // Declared first and so destroyed last, after the wallet and the analytics provider.
    testing_support::FakeAttribution attribution;
    std::unique_ptr<ResourcesStorage> wallet;
    std::unique_ptr<AnalyticsProvider> analytics;
};

TEST_F(ChestTest, AChestDestroyedWithTheKnifeInItFreesTheKnifeBeforeSwitchingOff) {
    RegisterServices();
    Chest* chest = MakeChest();
    Knife* knife = StuckIn(chest);
    // These two stop the test at once: a knife that was never stuck would make the later checks
    // for a free one meaningless.
    ASSERT_EQ(knife->transform()->parent(), chest->transform());
    ASSERT_TRUE(knife->IsStucked());
    auto* recorder = knife->gameObject()->AddComponent<DisableRecorder>();

    chest->ApplyDamage(3);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    EXPECT_EQ(knife->transform()->parent(), nullptr);
    EXPECT_FALSE(knife->IsStucked());
    EXPECT_TRUE(knife->gameObject()->activeInHierarchy());
    // The final state alone cannot show the order. Had the chest gone off first, its child would
    // have been disabled with it and this would be 1, even if the knife was freed right after.
    EXPECT_EQ(recorder->disabled, 0) << "the knife never went dark with the chest";
}

TEST_F(ChestTest, ItsDeathPaysTheWalletAndReportsTheReceipt) {
    RegisterServices();
    Chest* chest = MakeChest(3, ResourceType::Gem, 5);
    std::vector<std::string> order;
    // The handler runs during the payment and writes down how many events had been sent by then. A
    // 0 in that text proves that the wallet is paid before the receipt is reported.
    wallet->CountChanged.Subscribe([&](ResourceType type, int total, int delta) {
        EXPECT_EQ(type, ResourceType::Gem);
        EXPECT_EQ(total, 12);
        EXPECT_EQ(delta, 5);
        order.push_back("paid, events sent: " + std::to_string(attribution.events().size()));
    });

    // Leaves 1 of 3 health, so the next single point is the deadly one.
    chest->ApplyDamage(2);
    EXPECT_TRUE(order.empty()) << "alive: nothing yet";
    EXPECT_TRUE(attribution.EventsWithToken(ResourceReceiveEvent::TOKEN).empty());

    chest->ApplyDamage(1);
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 12);
    // Comparing the whole list also proves that there was just one payment.
    EXPECT_EQ(order, std::vector<std::string>{"paid, events sent: 0"});
    const auto received = attribution.EventsWithToken(ResourceReceiveEvent::TOKEN);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Param(received[0], "amount"), "5");
    EXPECT_EQ(Param(received[0], "resource"), "Gem");
    EXPECT_EQ(Param(received[0], "reason"), "chest");
    EXPECT_EQ(Param(received[0], "place"), "level");

    chest->ApplyDamage(5);  // already dead
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 12) << "paid once";
    EXPECT_EQ(attribution.EventsWithToken(ResourceReceiveEvent::TOKEN).size(), 1u);
}

TEST_F(ChestTest, WithoutServicesTheChestStillBreaksAndSwitchesOff) {
    // The wallet exists here but is not registered, so its 7 gems must stay untouched.
    Chest* chest = MakeChest();
    Knife* knife = StuckIn(chest);
    chest->Kill();
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    EXPECT_EQ(knife->transform()->parent(), nullptr);
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 7);
    EXPECT_TRUE(attribution.EventsWithToken(ResourceReceiveEvent::TOKEN).empty());
}

TEST_F(ChestTest, AChestWithoutHealthBreaksAndPaysAsSoonAsItIsEnabled) {
    RegisterServices();
    // No damage is dealt: the chest breaks while MakeChest enables it, which is why the services
    // are registered first.
    Chest* chest = MakeChest(0, ResourceType::Coin, 4);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 4);
    EXPECT_EQ(attribution.EventsWithToken(ResourceReceiveEvent::TOKEN).size(), 1u);
}

}  // namespace
