// The fail screen over a real game controller and a level with lives: which offers a loss
// shows, what each revive pays and gives back, and the restart and quit.
#include "game/progression/screens/fail/FailScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/AttributionEvent.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/progression/screens/price/ResourceButton.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/ResourceReceiveEvent.h"
#include "game/ui/UIController.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/loading/LoadingWindow.h"
#include "tests/game/flow/LevelFlowWorld.h"
#include "tests/support/FakeAdvertising.h"

namespace {

using engine::AdFormat;
using engine::GameObject;
using testing_support::AdCallback;

// Each test runs the same course: PlayAndStart brings up a level, Lose ends it and opens the
// screen, then a button's click is invoked by hand and the wallet, the level or the recorded
// events are read. The screen's collaborators are assigned field by field, so a new dependency of
// the screen must be assigned in SetUp too.
class FailScreenTest : public flow_test::LevelFlowWorld {
protected:
    void SetUp() override {
        // The base goes first because game and wallet, used below, are not created here.
        LevelFlowWorld::SetUp();
        // An advertising service of its own on the recording SDK.
        advertising = std::make_unique<testing_support::FakeAdvertising>();
        adsManager = std::make_unique<AdsManager>();
        ads = adsManager.get();
        // Fired only after the manager exists, so that it is there to hear the event.
        advertising->FireInitialized();
        // The revive tests count with this price: 12 gems leave 7, and 4 gems are one short.
        game->revivePrice = ResourceValue(ResourceType::Gem, 5);

        // The interface root only to restart through its loading window; it never wakes.
        auto* rootObject = GameObject::Create("UI");
        rootObject->SetActive(false);
        ui = rootObject->AddComponent<UIController>();
        ui->gameController = game;
        auto* loadingObject = GameObject::Create("Loading");
        // Inactive before the component is added, so the window does not wake during set-up.
        loadingObject->SetActive(false);
        loading = loadingObject->AddComponent<LoadingWindow>();
        ui->loadingWindow = loading;

        auto* screenObject = GameObject::Create("FailScreen");
        // Inactive while the component is attached, so that Awake waits for the one activation
        // below.
        screenObject->SetActive(false);
        auto child = [&](const std::string& name) {
            auto* go = GameObject::Create(name);
            go->transform()->SetParent(screenObject->transform(), false);
            return go;
        };
        auto button = [&](const std::string& name) { return child(name)->AddComponent<BaseEventButton>(); };
        // The inner button is a sibling of its price object, not a child. Hiding the price object
        // leaves the inner button's own flag alone, which is why Offers looks at the outer object.
        auto priced = [&](const std::string& name) {
            auto* price = child(name)->AddComponent<ResourceButton>();
            price->baseButton = button(name + "Inner");
            return price;
        };
        screen = screenObject->AddComponent<FailScreen>();
        // Woken once, so that what the container injects before Awake is replaced below.
        screenObject->SetActive(true);
        // The button and bar fields are filled only after this, so they are still unset during
        // that Awake and are first needed by Open.
        screenObject->SetActive(false);
        screen->resourcesStorage = wallet;
        screen->gameController = game;
        screen->uiController = ui;
        screen->adsManager = ads;
        screen->analytics = DIContainer::Get<AnalyticsProvider>();
        screen->quitButton = button("Quit");
        screen->reviveButton = priced("Revive");
        screen->reviveAdsButton = priced("ReviveAds");
        screen->restartButton = priced("Restart");
        screen->gemsBar = child("Gems");
        screen->energyBar = child("Energy");

        // "Lives" is the scene name that the tests pass to AddLevel.
        AddScene("Lives", LevelRoot(R"({"type": "LivesModeComponent"})"));
    }
    // The world goes first, since the screen in it holds a plain pointer to the manager; then the
    // manager, and last the service it was built on.
    void TearDown() override {
        LevelFlowWorld::TearDown();
        adsManager.reset();
        advertising.reset();
    }

    void LoadVideo() { advertising->Fire(AdFormat::Rewarded, AdCallback::Loaded, ads->RewardedAdId()); }
    // Plays one show to its end: displayed, the reward if asked for, hidden. The final wait runs
    // just past the time allowed for a late reward, so a show without one has been settled when
    // this returns.
    void WatchVideo(bool rewarded) {
        advertising->Fire(AdFormat::Rewarded, AdCallback::Displayed, ads->RewardedAdId());
        if (rewarded) advertising->Fire(AdFormat::Rewarded, AdCallback::RewardReceived, ads->RewardedAdId());
        advertising->Fire(AdFormat::Rewarded, AdCallback::Hidden, ads->RewardedAdId());
        RunSeconds(AdsManager::LATE_REWARD_WAIT + 0.1f);
    }

    // Needs a current level, which is dereferenced unchecked. The component is looked up on each
    // call, so it belongs to whichever level is current, also after a restart.
    LivesModeComponent* Lives() const {
        return game->CurrentLevel()->gameObject()->GetComponent<LivesModeComponent>();
    }
    // Loses the level and opens the screen over it, as the host screen does.
    void Lose() {
        // Far more damage than the six lives the tests set at most, so one hit is enough.
        Lives()->ApplyDamage(1000);
        RunSeconds(MazeGameMode::END_DELAY + 0.1f);
        // A fatal assertion in a helper returns only from the helper: the screen would stay
        // unopened while the test body went on.
        ASSERT_TRUE(game->CurrentLevel()->IsEnded());
        screen->Open(game->CurrentLevel());
    }
    // Reads each control's own active flag and joins the names in a fixed order, so a whole state
    // compares as one string, such as "ad gems quit".
    std::string Offers() const {
        std::string shown;
        auto add = [&](bool on, const char* name) {
            if (on) shown += shown.empty() ? name : std::string(" ") + name;
        };
        add(screen->reviveButton->gameObject()->activeSelf(), "revive");
        add(screen->reviveAdsButton->gameObject()->activeSelf(), "ad");
        add(screen->restartButton->gameObject()->activeSelf(), "restart");
        add(screen->gemsBar->activeSelf(), "gems");
        add(screen->energyBar->activeSelf(), "energy");
        add(screen->quitButton->gameObject()->activeSelf(), "quit");
        return shown;
    }
    // Counts since the last Clear of the recorder; a test clears it after the loss so that only
    // the click's events are counted.
    int SpendEvents() const {
        int n = 0;
        for (const auto& e : attribution->events())
            if (e.token == Brontavel::Analytics::ResourceSpendEvent::TOKEN) ++n;
        return n;
    }

    // Declared before the manager, so that the manager is also destroyed first when the members
    // are.
    std::unique_ptr<testing_support::FakeAdvertising> advertising;
    std::unique_ptr<AdsManager> adsManager;
    // Borrowed from adsManager and invalid once TearDown has reset it.
    AdsManager* ads = nullptr;
    UIController* ui = nullptr;
    LoadingWindow* loading = nullptr;
    FailScreen* screen = nullptr;
};

TEST_F(FailScreenTest, TheOffersFollowTheFailCountAndTheAdvertisement) {
    struct Row {
        bool videoReady;
        const char* first;
        const char* second;
        const char* third;
    };
    const Row rows[] = {
        {true, "ad gems quit", "revive gems quit", "restart energy quit"},
        {false, "revive gems quit", "revive gems quit", "restart energy quit"},
    };
    for (const Row& row : rows) {
        if (row.videoReady) LoadVideo();
        // The rows play "lad" and "lplain", so the second row starts on a level that has not been
        // lost before.
        ASSERT_TRUE(PlayAndStart(AddLevel(std::string("l") + (row.videoReady ? "ad" : "plain"), "Lives")));
        const char* expected[] = {row.first, row.second, row.third};
        for (const char* offers : expected) {
            Lose();
            EXPECT_EQ(Offers(), offers) << game->LastLevelFailsCounter();
            // Revived through the controller and not a button, so no gems are paid and no video is
            // shown. In the first row the video is therefore still loaded at the second loss, and
            // the change from "ad" to "revive" comes from the fail count alone.
            game->Revive(ReviveMode::FullHp);
        }
        screen->Close();
        engine::Promise<> unloading = game->UnloadLevel();
        // The old level must be gone before the next row starts its own.
        ASSERT_TRUE(RunUntil([&] { return !unloading.IsPending(); }, 10.0f));
        // The next row's level needs no video left over from this one.
        if (row.videoReady) WatchVideo(false);
    }
}

TEST_F(FailScreenTest, ALevelThatIsNotRevivableOffersOnlyTheRestart) {
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives", false)));
    // With a video ready, the missing advertisement offer can only come from the level's flag.
    LoadVideo();
    Lose();
    EXPECT_EQ(Offers(), "restart energy quit");
}

TEST_F(FailScreenTest, TheResourceReviveSpendsThePriceOnceAndRefillsEveryLife) {
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives")));
    wallet->Set(ResourceType::Gem, 12);
    // Six lives make a full refill, 6, differ from the half that the advertisement gives, 3.
    Lives()->Init(6);
    Lose();
    attribution->Clear();
    screen->reviveButton->Clicked().Invoke();
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 7);
    EXPECT_EQ(Lives()->Lives(), 6);
    EXPECT_FALSE(game->CurrentLevel()->IsEnded());
    EXPECT_EQ(SpendEvents(), 1);
    // A second click before the screen is closed pays for nothing.
    screen->reviveButton->Clicked().Invoke();
    // Still 7 and not 2: the level is already running again, so the second click takes no second
    // price.
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 7);
    EXPECT_EQ(SpendEvents(), 1);
}

TEST_F(FailScreenTest, AResourceReviveTheWalletCannotPayChangesNothing) {
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives")));
    // One gem below the price of 5.
    wallet->Set(ResourceType::Gem, 4);
    Lose();
    attribution->Clear();
    int failed = 0;
    wallet->SpendFailed.Subscribe([&](ResourceType, int, int) { ++failed; });
    screen->reviveButton->Clicked().Invoke();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 4);
    EXPECT_TRUE(game->CurrentLevel()->IsEnded());
    EXPECT_EQ(SpendEvents(), 0);
    // A failed payment leaves the screen open over the lost level.
    EXPECT_TRUE(screen->IsOpened());
}

TEST_F(FailScreenTest, TheAdvertisementReviveGivesHalfTheLivesOnlyWhenRewarded) {
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives")));
    Lives()->Init(6);
    LoadVideo();
    Lose();
    screen->reviveAdsButton->Clicked().Invoke();
    WatchVideo(false);
    EXPECT_TRUE(game->CurrentLevel()->IsEnded());
    EXPECT_EQ(Lives()->Lives(), 0);

    // Another video is loaded for the second attempt, the first having been shown.
    LoadVideo();
    screen->reviveAdsButton->Clicked().Invoke();
    screen->reviveAdsButton->Clicked().Invoke();  // one show at a time
    // One show from the first attempt and one from the two clicks here.
    EXPECT_EQ(advertising->Count("ShowRewardedAd"), 2);
    WatchVideo(true);
    EXPECT_FALSE(game->CurrentLevel()->IsEnded());
    // Half of the six lives set above.
    EXPECT_EQ(Lives()->Lives(), 3);
}

TEST_F(FailScreenTest, AnAdvertisementThatPaysAfterTheQuitRevivesNothing) {
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives")));
    LoadVideo();
    Lose();
    // Fetched while the level is current, because Lives() cannot be called once the quit has
    // unloaded it.
    auto* lives = Lives();
    int revived = 0;
    lives->Revived.Subscribe([&] { ++revived; });
    screen->reviveAdsButton->Clicked().Invoke();
    screen->quitButton->Clicked.Invoke();  // quits while the video plays
    screen->Close();
    // The reward arrives only now, after the quit was asked for and the screen closed.
    WatchVideo(true);
    EXPECT_EQ(revived, 0);
    ASSERT_TRUE(RunUntil([&] { return game->CurrentLevel() == nullptr; }, 10.0f));
}

TEST_F(FailScreenTest, RestartReloadsTheLevelInsideTheLoadingWindowAndQuitUnloads) {
    // Not revivable, so the restart is offered at the first loss.
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives", false)));
    Lose();
    int initialized = 0;
    bool reloadedUnderCover = false;
    // Subscribed after the first start, so only the reload is counted. The window's state is taken
    // inside the event, since by the end of the wait below it has closed again.
    game->LevelInitialized.Subscribe([&](BaseGameLevel*) {
        ++initialized;
        reloadedUnderCover = loading->IsOpened();
    });
    screen->restartButton->Clicked().Invoke();
    ASSERT_TRUE(RunUntil([&] { return initialized == 1 && !loading->IsOpened(); }, 10.0f));
    EXPECT_TRUE(reloadedUnderCover);
    ASSERT_NE(game->CurrentLevel(), nullptr);
    EXPECT_FALSE(game->CurrentLevel()->IsEnded());

    // The restart loads the level without starting it, so it is started by hand before it can be
    // lost again.
    game->CurrentLevel()->StartLevel();
    Lose();
    screen->quitButton->Clicked.Invoke();
    ASSERT_TRUE(RunUntil([&] { return game->CurrentLevel() == nullptr; }, 10.0f));
}

}  // namespace
