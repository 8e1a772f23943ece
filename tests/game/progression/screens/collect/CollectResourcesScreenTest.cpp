// The reward collection on bare templates whose animations never report: the chest and the end
// animation fall back on real time, so every collection still ends.
#include "game/progression/screens/collect/CollectResourcesScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundIds.h"
#include "game/core/ScriptableResource.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/screens/collect/CollectResourceItem.h"
#include "game/progression/screens/collect/CollectResourcesNavigationDataUI.h"
#include "game/progression/screens/collect/DropResourceItem.h"
#include "game/progression/screens/collect/UIChest.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/UIController.h"
#include "game/ui/controls/BaseEventButton.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using R = ResourceType;
constexpr float kDt = 1.0f / 60.0f;

// Wires the screen by hand to a wallet, an ads manager over fake advertising, and item templates.
// Taps go straight to the screen's click handler, so no canvas or raycaster is involved.
class CollectResourcesScreenTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The asset root is shared by the whole process, so the old one is kept for TearDown.
        previousRoot = engine::Assets::root();
        // The template holds a UIChest and nothing to animate it, so the opening is reported only
        // when a test calls OpenAnimationEvent itself.
        assets.Write("templates/Chest.json", R"({"name": "Chest", "components": [{"type": "UIChest"}]})");
        engine::Assets::SetRoot(assets.path());
        // Drops assets loaded from the previous root, so the chest comes from the temporary
        // folder.
        engine::Assets::Clear();
        chestModel.path = "templates/Chest";

        wallet.resourcesData = {{R::Coin, false, 1, {}, 0, 0}, {R::Gem, false, 10, {}, 0, 0}};
        advertising = std::make_unique<testing_support::FakeAdvertising>();
        ads = std::make_unique<AdsManager>();
        // Fired once the manager exists, so that the manager is there to hear it.
        advertising->FireInitialized();

        auto* small = GameObject::Create("SmallItem");
        // The item templates stay inactive: they are there to be copied, not to take part in the
        // scene.
        small->SetActive(false);
        smallPrefab = small->AddComponent<CollectResourceItem>();
        auto* label = GameObject::Create("Count");
        label->transform()->SetParent(small->transform(), false);
        smallPrefab->countLabel = label->AddComponent<engine::Text>();
        auto* drop = GameObject::Create("DropItem");
        drop->SetActive(false);
        dropPrefab = drop->AddComponent<DropResourceItem>();

        auto* go = GameObject::Create("Collect");
        go->SetActive(false);
        screen = go->AddComponent<CollectResourcesScreen>();
        go->SetActive(true);  // woken, so the fields below replace what the container injects
        go->SetActive(false);
        screen->resources = &wallet;
        screen->adsManager = ads.get();
        screen->smallResItemPrefab = smallPrefab;
        screen->dropResItemPrefab = dropPrefab;
        screen->backpackPrefabResource = &chestModel;
        // Makes a named object under the screen and returns it, so the caller can take its
        // transform or add a component.
        auto child = [&](const char* name) {
            auto* c = GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        screen->chestRoot = child("ChestRoot")->transform();
        screen->collectedItemsRoot = child("Collected")->transform();
        screen->dropItemsFromRoot = child("From")->transform();
        screen->dropItemsToRoot = child("To")->transform();
        screen->collectDoubleButton = child("Double")->AddComponent<BaseEventButton>();
    }
    // The world goes first because the screen holds a plain pointer to the ads manager. The
    // manager then goes before the advertising it was created on top of, the reverse of SetUp.
    void TearDown() override {
        TestWorld::TearDown();
        ads.reset();
        advertising.reset();
        engine::Assets::SetRoot(previousRoot);
        engine::Assets::Clear();
    }

    // No frame runs here, so a test sees the effect of the tap at once, and time passes only
    // through Wait.
    void Tap() {
        engine::PointerEventData data;
        screen->OnPointerClick(data);
    }
    // Real seconds pass (the game may be paused: the screen runs on real time).
    static void Wait(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    // The count on the card on display, or -1 without one.
    int Shown() const { return screen->LastDropItem() ? screen->LastDropItem()->Count() : -1; }
    bool DoubleOffered() const { return screen->collectDoubleButton->gameObject()->activeSelf(); }
    // Counts how often the sound was posted since the record was last cleared.
    static int Posted(uint32_t id) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::Record())
            if (call.id == id) ++n;
        return n;
    }

    // The chest model and the wallet below are members because the screen is given their addresses
    // and uses them for the whole test.
    testing_support::TempFolder assets{"collect-screen"};
    std::filesystem::path previousRoot;
    ScriptableResource chestModel;
    ResourcesStorage wallet;
    std::unique_ptr<testing_support::FakeAdvertising> advertising;
    std::unique_ptr<AdsManager> ads;
    CollectResourceItem* smallPrefab = nullptr;
    DropResourceItem* dropPrefab = nullptr;
    CollectResourcesScreen* screen = nullptr;
};

TEST_F(CollectResourcesScreenTest, ResourcesDropOneTapAtATimeAndTheLastTapEndsTheCollection) {
    for (const bool closeOnCollect : {false, true}) {
        // Cleared in each round, so the sound counts below start from zero for the second round as
        // well.
        engine::AudioEngine::ClearRecord();
        screen->Open({{R::Coin, 30}, {R::Gem, 2}, {R::Coin, 5}}, nullptr, false, closeOnCollect);
        int collected = 0;
        screen->IfCollected().Then([&] { ++collected; });
        ASSERT_NE(screen->Chest(), nullptr);
        // Coin is listed twice and still gives two cards: entries are shown as listed, not merged
        // by type.
        ASSERT_EQ(screen->SmallItems().size(), 3u);
        EXPECT_EQ(screen->SmallItems()[1]->ResName(), "Gem");
        EXPECT_EQ(screen->SmallItems()[1]->countLabel->text(), "2");
        EXPECT_EQ(Posted(SoundIds::EVENTS::COLLECTRESOURCESCREEN_ENABLE), 1);

        // The chest never reports its opening: taps meanwhile are ignored, then it opens anyway.
        Tap();
        EXPECT_EQ(Shown(), -1);
        // The extra tenth of a second takes the clock safely past the limit despite rounding to
        // frames.
        Wait(UIChest::OPEN_FALLBACK + 0.1f);
        ASSERT_TRUE(screen->IsOpenAnimationDone());
        // The first card drops by itself when the chest opens, without a tap.
        EXPECT_EQ(Shown(), 30);

        Tap();  // within the cooldown of the first drop
        EXPECT_EQ(Shown(), 30);
        // The first two taps bring the remaining cards, and the third clears the last one. That
        // third tap does not end the collection yet: collected stays 0 until one more tap.
        const int expected[] = {2, 5, -1};
        for (const int next : expected) {
            // Each tap has to come after the cooldown, or it would be ignored like the one above.
            Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
            Tap();
            EXPECT_EQ(Shown(), next);
            EXPECT_EQ(collected, 0);
        }
        // One drop from the opening and two from taps; the tap that only clears the card adds
        // none.
        EXPECT_EQ(Posted(SoundIds::EVENTS::RESOURCE_DROP), 3);
        EXPECT_EQ(Posted(SoundIds::EVENTS::CHEST_GOODJOB), 1);
        Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
        Tap();
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(screen->IsOpened(), !closeOnCollect);
        // Ends the first round, where the screen stays open. In the second it has closed already,
        // so Close must also bear being called on a closed screen.
        screen->Close();
    }
}

TEST_F(CollectResourcesScreenTest, AnEmptyListEndsAtTheFirstTapAfterTheOpening) {
    screen->Open({}, nullptr, false, true);
    // Taken before the tap, so the result can still be read after the screen has closed.
    engine::Promise<> collected = screen->IfCollected();
    screen->Chest()->OpenAnimationEvent();  // the chest reports: no wait for the fallback
    EXPECT_TRUE(screen->IsOpenAnimationDone());
    EXPECT_EQ(Shown(), -1);
    // Lets the cooldown run out first, so that a refused tap cannot be mistaken for a collection
    // that does not end.
    Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
    Tap();
    EXPECT_TRUE(collected.IsResolved());
    EXPECT_FALSE(screen->IsOpened());
}

// The numbers show what is paid: coins go from 100 to 130 and gems from 1 to 3, so the listed
// amounts are added once. The labels show the doubled reward instead, 60 and 4.
TEST_F(CollectResourcesScreenTest, TheDoubleRewardPaysTheShownListOnceAfterTheEndAnimation) {
    wallet.Set(R::Coin, 100);
    wallet.Set(R::Gem, 1);
    screen->Open({{R::Coin, 30}, {R::Gem, 2}}, nullptr, true, false);
    screen->Chest()->OpenAnimationEvent();
    // Coins are on display since the opening, so the first tap shows the gems and the second
    // clears them, which starts the end animation.
    for (int i = 0; i < 2; ++i) {
        Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
        Tap();
    }
    EXPECT_FALSE(DoubleOffered());  // offered only once the end animation is over
    Wait(CollectResourcesScreen::END_ANIMATION_FALLBACK + 0.1f);
    ASSERT_TRUE(DoubleOffered());

    // The video has to be loaded before the click; without one the offer is rejected, as the next
    // test shows.
    advertising->Fire(engine::AdFormat::Rewarded, testing_support::AdCallback::Loaded, ads->RewardedAdId());
    screen->collectDoubleButton->Clicked.Invoke();
    EXPECT_FALSE(DoubleOffered());
    screen->collectDoubleButton->Clicked.Invoke();  // a second click shows no second video
    EXPECT_EQ(advertising->Count("ShowRewardedAd"), 1);
    // Plays a full viewing in order: shown, reward earned, closed.
    for (auto callback : {testing_support::AdCallback::Displayed, testing_support::AdCallback::RewardReceived,
                          testing_support::AdCallback::Hidden})
        advertising->Fire(engine::AdFormat::Rewarded, callback, ads->RewardedAdId());
    // The wallet is read only after the time the manager allows for a late reward, when the
    // outcome is settled.
    Wait(AdsManager::LATE_REWARD_WAIT + 0.1f);
    EXPECT_EQ(wallet.GetCount(R::Coin), 130);
    EXPECT_EQ(wallet.GetCount(R::Gem), 3);
    EXPECT_EQ(screen->SmallItems()[0]->countLabel->text(), "60");
    EXPECT_EQ(screen->SmallItems()[1]->countLabel->text(), "4");
}

TEST_F(CollectResourcesScreenTest, ARejectedDoubleChangesNothingAndWithoutTheOfferNoButtonComes) {
    wallet.Set(R::Coin, 100);
    screen->Open({{R::Coin, 30}}, nullptr, false, false);
    screen->Chest()->OpenAnimationEvent();
    Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
    Tap();
    Wait(CollectResourcesScreen::END_ANIMATION_FALLBACK + 0.1f);
    EXPECT_FALSE(DoubleOffered());

    // Opens again without closing, as the first collection left the screen open. The new list and
    // the new offer must replace the old ones.
    screen->Open({{R::Coin, 30}}, nullptr, true, false);
    screen->Chest()->OpenAnimationEvent();
    Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
    Tap();
    // Reports the end of the animation directly, in place of waiting for the fallback.
    screen->OnEndAnmationDone();
    ASSERT_TRUE(DoubleOffered());
    screen->collectDoubleButton->Clicked.Invoke();  // no video loaded: rejected
    // Still 100 after two collections of 30: the screen does not pay the listed reward itself,
    // only the extra one from a watched video.
    EXPECT_EQ(wallet.GetCount(R::Coin), 100);
    EXPECT_EQ(screen->SmallItems()[0]->countLabel->text(), "30");
    // A rejected offer is withdrawn too, so the button does not stay for another try.
    EXPECT_FALSE(DoubleOffered());
}

TEST_F(CollectResourcesScreenTest, ANavigationRequestOpensTheScreenAndCallsBackOnceCollected) {
    auto* rootObject = GameObject::Create("UI");
    // Left inactive, since the test needs Navigate and this one screen, not the rest of the
    // interface.
    rootObject->SetActive(false);
    auto* ui = rootObject->AddComponent<UIController>();
    ui->collectResourcesScreen = screen;
    int calledBack = 0;
    CollectResourcesNavigationDataUI request({{R::Coin, 7}}, nullptr, [&] { ++calledBack; }, false, true);
    ui->Navigate(&request);
    ASSERT_TRUE(screen->IsOpened());
    Wait(UIChest::OPEN_FALLBACK + 0.1f);
    EXPECT_EQ(Shown(), 7);
    // With one entry, the first tap clears the card and the second ends the collection. Checking
    // before each tap shows that the callback does not come early.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(calledBack, 0);
        Wait(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
        Tap();
    }
    EXPECT_EQ(calledBack, 1);
    EXPECT_FALSE(screen->IsOpened());
}

}  // namespace
