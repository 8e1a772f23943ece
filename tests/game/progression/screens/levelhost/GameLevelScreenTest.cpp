// The in-level host screen over a real game controller: it starts the level once, pauses and
// resumes, opens the fail screen on a loss and shows the gathered resources on a win.
#include "game/progression/screens/levelhost/GameLevelScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/flow/modes/ResourcesModeComponent.h"
#include "game/progression/screens/collect/CollectResourcesScreen.h"
#include "game/progression/screens/fail/FailScreen.h"
#include "game/ui/bars/ResourcePickElement.h"
#include "game/ui/bars/ResourcePickIndicator.h"
#include "game/ui/UIController.h"
#include "game/ui/controls/TweenedToggle.h"
#include "tests/game/flow/LevelFlowWorld.h"

namespace {

using engine::GameObject;

// Fixture with a host screen, its pause and fail windows and an interface controller, all wired to
// the controller and wallet of the level flow world. Tests call Load to reach a running level and
// then drive the screen.
class GameLevelScreenTest : public flow_test::LevelFlowWorld {
protected:
    void SetUp() override {
        LevelFlowWorld::SetUp();
        auto* rootObject = GameObject::Create("UI");
        // Stays inactive throughout; the host and the game reach this controller through the
        // pointers set here.
        rootObject->SetActive(false);
        ui = rootObject->AddComponent<UIController>();
        ui->gameController = game;

        auto* go = GameObject::Create("GameLevelScreen");
        go->SetActive(false);
        host = go->AddComponent<GameLevelScreen>();
        // Makes a child of the host screen. Its active flag decides whether it wakes together with
        // the host or stays asleep.
        auto child = [&](const char* name, bool active) {
            auto* c = GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            c->SetActive(active);
            return c;
        };
        host->gameplayCanvasGroup = child("Gameplay", true)->AddComponent<engine::CanvasGroup>();
        host->pauseToggle = child("PauseToggle", true)->AddComponent<TweenedToggle>();
        host->pauseScreen = child("PauseScreen", false)->AddComponent<UIWindow>();
        auto* failObject = child("FailScreen", false);
        fail = failObject->AddComponent<FailScreen>();
        // Woken, so that the services below replace what the container injects before Awake.
        go->SetActive(true);
        // The fail screen is an inactive child, so waking the host does not wake it. It needs its
        // own turn while its parent is active, before its services are assigned below.
        failObject->SetActive(true);
        failObject->SetActive(false);
        go->SetActive(false);
        host->failScreen = fail;
        host->gameController = game;
        host->uiController = ui;
        fail->gameController = game;
        fail->resourcesStorage = wallet;
        ui->gameLevelScreen = host;

        // "Lives" levels can be lost, revived and can gather resources; "Plain" levels have
        // neither component.
        AddScene("Lives", LevelRoot(R"({"type": "LivesModeComponent"}, {"type": "ResourcesModeComponent"})"));
        AddScene("Plain", LevelRoot());
    }
    void TearDown() override {
        // Time scale and physics simulation are global, so a test that stops while paused would
        // otherwise freeze the tests after it.
        engine::Time::timeScale = 1.0f;
        engine::Physics::autoSimulation = true;
        LevelFlowWorld::TearDown();
    }

    // Loads the level and hands it to the host screen, as the interface root does.
    BaseGameLevel* Load(LevelData& level) {
        engine::Promise<void> loading = game->PlayLevel(&level);
        // Gives loading ten seconds. A load that is still pending or was rejected returns null,
        // which the callers check before they use the level.
        if (!RunUntil([&] { return !loading.IsPending(); }, 10.0f) || !loading.IsResolved()) return nullptr;
        BaseGameLevel* loaded = game->CurrentLevel();
        // The counter is cleared and subscribed before the screen opens, because opening is what
        // starts the level; subscribing later would miss that start.
        starts = 0;
        loaded->Started.Subscribe([this](BaseGameLevel*) { ++starts; });
        host->InitSelf(loaded)->Open();
        return loaded;
    }
    // Tells whether the gameplay display is visible: 1 while playing, 0 while the fail screen
    // covers it.
    float Alpha() const { return host->gameplayCanvasGroup->alpha(); }

    UIController* ui = nullptr;
    GameLevelScreen* host = nullptr;
    FailScreen* fail = nullptr;
    int starts = 0;
};

TEST_F(GameLevelScreenTest, OpeningStartsTheLevelOnceAndShowsThePauseToggleAfterTheStart) {
    BaseGameLevel* level = Load(AddLevel("l1", "Lives"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(host->pauseToggle->gameObject()->activeSelf());
    EXPECT_EQ(Alpha(), 1.0f);

    // A second open for the same level neither starts it again nor doubles the revive wiring.
    host->Open();
    EXPECT_EQ(starts, 1);
    int closes = 0;
    fail->Closed.Subscribe([&](UIWindow*) { ++closes; });
    // Opened by hand, without a loss, so that the revive has a window to close. One close shows
    // that the second Open left a single reaction to the revive.
    fail->Open(level);
    level->gameObject()->GetComponent<LivesModeComponent>()->Revive(ReviveMode::FullHp);
    EXPECT_EQ(closes, 1);
}

TEST_F(GameLevelScreenTest, PauseStopsGameTimeAndPhysicsAndTheResumeButtonUndoesIt) {
    ASSERT_NE(Load(AddLevel("l1", "Lives")), nullptr);
    int toggleRaised = 0;
    // Counts the toggle's own event. The screen has to match the toggle to the paused state
    // without raising it, as a raised event would look like another click.
    host->pauseToggle->ValueChanged.Subscribe([&](bool) { ++toggleRaised; });

    host->HandlePauseToggleClick(true);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(engine::Physics::autoSimulation);
    EXPECT_TRUE(host->pauseScreen->IsOpened());
    EXPECT_TRUE(host->pauseToggle->active);
    EXPECT_EQ(toggleRaised, 0);  // set silently

    host->HandleResumeButtonClick();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(engine::Physics::autoSimulation);
    EXPECT_FALSE(host->pauseScreen->IsOpened());
    EXPECT_FALSE(host->pauseToggle->active);

    // A pause from the controller itself (focus regained) opens the pause screen too.
    game->PauseGame(false);
    EXPECT_TRUE(host->pauseScreen->IsOpened());
    EXPECT_EQ(toggleRaised, 0);
    // Leaves the game running again once the pause has been checked.
    game->ResumeGame(true);
}

TEST_F(GameLevelScreenTest, ALossOpensTheFailScreenOverTheLevelAndAReviveBringsTheDisplayBack) {
    BaseGameLevel* level = Load(AddLevel("l1", "Lives"));
    ASSERT_NE(level, nullptr);
    // Far more damage than the level's health is meant to hold, so a single hit loses it.
    level->gameObject()->GetComponent<LivesModeComponent>()->ApplyDamage(1000);
    // The end of a level is announced after a delay; the extra tenth of a second carries the run
    // past it.
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    EXPECT_TRUE(fail->IsOpened());
    EXPECT_EQ(fail->Level(), level);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(host->pauseToggle->gameObject()->activeSelf());
    EXPECT_EQ(game->CurrentLevel(), level);  // the level stays loaded

    // Goes through the game controller, while the first test revives through the level's
    // component; the fail screen closes either way.
    game->Revive(ReviveMode::HalfHp);
    EXPECT_FALSE(fail->IsOpened());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(host->pauseToggle->gameObject()->activeSelf());
}

TEST_F(GameLevelScreenTest, AWinShowsTheGatheredResourcesAndUnloadsOnceTheyAreCollected) {
    // Woken and put back to sleep like the fail screen, so that the wallet assigned afterwards is
    // the one it keeps.
    auto* collectObject = GameObject::Create("Collect");
    collectObject->SetActive(false);
    auto* collect = collectObject->AddComponent<CollectResourcesScreen>();
    collectObject->SetActive(true);
    collectObject->SetActive(false);
    collect->resources = wallet;
    ui->collectResourcesScreen = collect;

    BaseGameLevel* level = Load(AddLevel("l1", "Lives"));
    ASSERT_NE(level, nullptr);
    // A single kind of resource gives a single card, which is why two taps are enough below: one
    // for the card, one to finish.
    level->gameObject()->GetComponent<ResourcesModeComponent>()->Add(ResourceValue(ResourceType::Coin, 4));
    level->Win();
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    ASSERT_TRUE(collect->IsOpened());
    EXPECT_EQ(game->CurrentLevel(), level);  // kept until the player has collected

    engine::PointerEventData tap;
    // Each tap waits out the click cooldown first, with a small margin, so that it is not taken
    // for part of the previous one.
    RunSeconds(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);  // no chest: opened at once
    collect->OnPointerClick(tap);  // takes the only card
    RunSeconds(CollectResourcesScreen::CLICK_COOLDOWN + 0.05f);
    collect->OnPointerClick(tap);  // ends the collection
    // Unloading takes some frames, so the test polls until the controller has no current level.
    ASSERT_TRUE(RunUntil([&] { return game->CurrentLevel() == nullptr; }, 10.0f));
}

TEST_F(GameLevelScreenTest, GatheredResourcesPopBadgesUntilTheScreenCloses) {
    auto* badgeObject = GameObject::Create("Badge");
    // The badge is a template for the indicator to copy, so it stays inactive itself.
    badgeObject->SetActive(false);
    auto* badge = badgeObject->AddComponent<ResourcePickElement>();
    auto* picksObject = GameObject::Create("Picks");
    picksObject->transform()->SetParent(host->transform(), false);
    auto* picks = picksObject->AddComponent<ResourcePickIndicator>();
    picks->resourcesStorage = wallet;
    picks->pickPrefab = badge;
    // Assigned before Load, because opening the screen is what connects the indicator to the
    // level's gains.
    host->resourcePickIndicator = picks;

    BaseGameLevel* level = Load(AddLevel("l1", "Lives"));
    ASSERT_NE(level, nullptr);
    host->Open();  // opened twice: still one badge per gain
    auto* gathered = level->gameObject()->GetComponent<ResourcesModeComponent>();
    gathered->Add(ResourceValue(ResourceType::Coin, 3));
    // Three coins gained at once make one badge with the count 3, not three badges. A doubled
    // subscription would show up as a second badge or a larger count.
    ASSERT_EQ(picks->Elements().size(), 1u);
    EXPECT_EQ(picks->Elements()[0]->Count(), 3);
    host->Close();
    // This gain comes after the close; an indicator still listening would add a badge for it.
    gathered->Add(ResourceValue(ResourceType::Gem, 1));
    EXPECT_TRUE(picks->Elements().empty());  // closed with the screen, and no longer listening
}

// No collecting screen is set and no tap is made: without resources to show, the win alone leads
// to the unload.
TEST_F(GameLevelScreenTest, AWinWithNothingGatheredUnloadsAtOnce) {
    BaseGameLevel* level = Load(AddLevel("l1", "Plain"));
    ASSERT_NE(level, nullptr);
    level->Win();
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    ASSERT_TRUE(RunUntil([&] { return game->CurrentLevel() == nullptr; }, 10.0f));
}

}  // namespace
