/*
 * Drives a real GameController through loading, unloading, winning, losing, reviving, knife
 * changes and focus changes, in the world LevelFlowWorld builds. A typical test writes a scene,
 * adds a LevelData that names it, starts the level with PlayAndStart and then steps frames until a
 * promise settles or the end delay has passed. The fixture turns controller events into strings in
 * one shared log, so a test can compare the order of different events in a single check.
 */
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/SceneManager.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/flow/modes/ResourcesModeComponent.h"
#include "tests/game/flow/LevelFlowWorld.h"

namespace flow_test {
namespace {

// Tests that look at one step clear the log after PlayAndStart, because loading a level already
// adds "resumed" and "init" entries.
class GameControllerTest : public LevelFlowWorld {
protected:
    // The base SetUp has to come first, since it creates the controller subscribed to here. The
    // level handlers read the scene's name during the event, so a "dispose" entry also shows that
    // the level still had its scene at that moment.
    void SetUp() override {
        LevelFlowWorld::SetUp();
        game->LevelInitialized.Subscribe([this](BaseGameLevel* l) { log.push_back("init " + l->gameObject()->scene()->name()); });
        game->LevelDisposed.Subscribe([this](BaseGameLevel* l) { log.push_back("dispose " + l->gameObject()->scene()->name()); });
        game->Paused.Subscribe([this](bool p) { log.push_back(p ? "paused" : "resumed"); });
    }
    int Coins() const { return wallet->GetCount(ResourceType::Coin); }
    // Level-end analytics events with that result ("win", "lose", "exit").
    int Results(const std::string& result) const {
        // Counts matching parameters, not events: an event carrying the same result pair twice
        // would add two.
        int n = 0;
        for (const auto& e : attribution->events())
            for (const auto& p : e.callbackParameters)
                if (p.key == "result" && p.value == result) ++n;
        return n;
    }

    std::vector<std::string> log;
};

TEST_F(GameControllerTest, LoadsTheLevelSceneReportsProgressAndInitialisesItsRoot) {
    AddScene("L1", LevelRoot());
    LevelData& level = AddLevel("l1", "L1");
    engine::Promise<void> loading = game->PlayLevel(&level);
    std::vector<float> progress;
    // The callback is attached after PlayLevel has returned, so the test relies only on the last
    // value and not on seeing the first.
    loading.Progress([&](float p) { progress.push_back(p); });
    ASSERT_TRUE(RunUntil([&] { return !loading.IsPending(); }, 5.0f));
    ASSERT_TRUE(loading.IsResolved());
    ASSERT_NE(game->CurrentLevel(), nullptr);
    EXPECT_EQ(game->CurrentLevel()->GetLevelData(), &level);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "L1");
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // "resumed" before "init" means the pause state is reset before the level is initialised.
    EXPECT_EQ(log, (std::vector<std::string>{"resumed", "init L1"}));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(GameControllerTest, PlayingAnotherLevelDisposesAndUnloadsTheFirstBeforeTheNewOneStarts) {
    AddScene("L1", LevelRoot());
    AddScene("L2", LevelRoot());
    LevelData& first = AddLevel("l1", "L1");
    LevelData& second = AddLevel("l2", "L2");
    ASSERT_TRUE(PlayAndStart(first));
    log.clear();
    engine::Promise<void> loading = game->PlayLevel(&second);
    loading.Done([&] { log.push_back("resolved"); });
    ASSERT_TRUE(RunUntil([&] { return !loading.IsPending(); }, 5.0f));
    // The first "resumed" precedes the old level's disposal and the second precedes the new
    // level's Init. "resolved" comes last, so whoever waits on the promise finds the new level
    // already initialised.
    EXPECT_EQ(log, (std::vector<std::string>{"resumed", "dispose L1", "resumed", "init L2", "resolved"}));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("L1"), nullptr);
    EXPECT_EQ(game->CurrentLevel()->GetLevelData(), &second);
}

TEST_F(GameControllerTest, AFailedLoadRejectsAndASceneWithoutALevelRootIsUnloadedAgain) {
    // The mode component sits on a child named Level while the root object has none, so a mode
    // deeper in the scene must not count as a level root.
    AddScene("NoRoot", R"({"name": "Thing", "children": [{"name": "Level", "components": [{"type": "MazeGameMode"}]}]})");
    LevelData& rootless = AddLevel("a", "NoRoot");
    LevelData& missing = AddLevel("b", "NotInTheProject");
    engine::CaptureLogSink capture;
    for (LevelData* level : {&rootless, &missing}) {
        engine::Promise<void> loading = game->PlayLevel(level);
        loading.Catch([](const engine::Error&) {});
        ASSERT_TRUE(RunUntil([&] { return !loading.IsPending(); }, 5.0f));
        EXPECT_TRUE(loading.IsRejected()) << level->id;
        EXPECT_EQ(game->CurrentLevel(), nullptr);
    }
    // The promise may reject before the scene is gone, so 0.2 s, which is 12 frames, is left for
    // the unload to finish.
    RunSeconds(0.2f);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("NoRoot"), nullptr);
}

TEST_F(GameControllerTest, UnloadRequestsShareOnePromiseAndDisposeOnce) {
    AddScene("L1", LevelRoot());
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "L1")));
    std::vector<engine::Promise<void>> announced;
    game->LevelUnload.Subscribe([&](engine::Promise<void> p) { announced.push_back(p); });
    log.clear();
    engine::Promise<void> a = game->UnloadLevel();
    engine::Promise<void> b = game->UnloadLevel();
    ASSERT_TRUE(RunUntil([&] { return !a.IsPending(); }, 5.0f));
    EXPECT_TRUE(a.IsResolved());
    // No frame runs between the wait on a and this check, so the second request must settle no
    // later than the first.
    EXPECT_TRUE(b.IsResolved());
    // Each request announces itself through LevelUnload, even though the level is disposed only
    // once.
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dispose L1"), 1);
    EXPECT_EQ(game->CurrentLevel(), nullptr);
    EXPECT_EQ(knifeController->GetKnife(), nullptr);
}

// 0.25 s is 15 frames and 0.1 s is 6 more, so the promise must settle after 15 frames and by the
// 21st. The starting zero is read from progress(), as the callback is attached too late to receive
// it and collects just the final 1.
TEST_F(GameControllerTest, UnloadWithNoLevelReportsZeroThenOneAfterTheDelay) {
    engine::Promise<void> unload = game->UnloadLevel();
    std::vector<float> progress;
    unload.Progress([&](float p) { progress.push_back(p); });
    EXPECT_FLOAT_EQ(unload.progress(), 0.0f);
    RunSeconds(0.25f);
    EXPECT_TRUE(unload.IsPending());
    RunSeconds(0.1f);
    EXPECT_TRUE(unload.IsResolved());
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_TRUE(std::find(log.begin(), log.end(), "dispose L1") == log.end());
}

TEST_F(GameControllerTest, AnUnloadThatFailsRejectsSoLaterLoadsGoOn) {
    AddScene("L1", LevelRoot());
    LevelData& level = AddLevel("l1", "L1");
    ASSERT_TRUE(PlayAndStart(level));
    engine::Scene* scene = game->CurrentLevel()->gameObject()->scene();
    engine::CaptureLogSink capture;
    const double start = engine::Time::realtimeSinceStartup;
    engine::Promise<void> unload = game->UnloadLevel();
    // Someone else starts unloading the scene in the frame before the controller does.
    const double delay = GameController::UNLOAD_DELAY_MS / 1000.0;
    while (engine::Time::realtimeSinceStartup - start < delay - kFrame * 1.5) engine::Player::Get().Step(kFrame);
    // The loop ends between 1.5 and 0.5 frames short of the delay, so the scene is already being
    // unloaded when the controller's own turn comes.
    engine::SceneManager::UnloadSceneAsync(scene);
    ASSERT_TRUE(RunUntil([&] { return !unload.IsPending(); }, 5.0f));
    EXPECT_TRUE(unload.IsRejected());
    unload.Catch([](const engine::Error&) {});
    // The same level must load again, which shows that the rejected unload does not block the
    // controller.
    ASSERT_TRUE(PlayAndStart(level));
    EXPECT_NE(game->CurrentLevel(), nullptr);
}

TEST_F(GameControllerTest, AWinPaysTheTallyAndTheFirstThenTheRepeatRewardAndCompletesTheLevel) {
    AddScene("L1", LevelRoot());
    LevelData& level = AddLevel("l1", "L1");
    // A second, unfinished level keeps the set from being completed when l1 is won.
    AddLevel("l2", "L1");
    std::vector<bool> finished;
    game->LevelFinished.Subscribe([&](BaseGameLevel*, KnifeData*, bool win) { finished.push_back(win); });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(PlayAndStart(level));
        // The balance is taken anew in each round, so the check sees that round's payment alone.
        const int before = Coins();
        // The scene text names only MazeGameMode, so the tally component has to appear without
        // being listed there.
        auto* tally = game->CurrentLevel()->gameObject()->GetComponent<ResourcesModeComponent>();
        ASSERT_NE(tally, nullptr);
        tally->Add(ResourceType::Coin, 3);
        game->CurrentLevel()->Win();
        RunSeconds(MazeGameMode::END_DELAY + 0.1f);
        // Round 0 pays 3 + 50 = 53 coins and round 1 pays 3 + 10 = 13.
        EXPECT_EQ(Coins() - before, 3 + (round == 0 ? 50 : 10)) << "round " << round;
        EXPECT_TRUE(level.isCompleted);
    }
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
    EXPECT_EQ(Results("win"), 2);
    const std::string save = engine::Settings::GetString(PersistanceManager::SAVE_KEY, "");
    EXPECT_NE(save.find("\"l1\""), std::string::npos) << "the completed level is saved";
}

// The set holds one level and is appended after any others, so this win completes it with nothing
// to move on to. The change event must still come exactly once and carry the same set.
TEST_F(GameControllerTest, CompletingTheLastLevelOfTheLastSetKeepsThatSetCurrent) {
    AddScene("L1", LevelRoot());
    LevelData& level = AddLevel("l1", "L1");
    int changes = 0;
    levels->CurrentLevelsSetChanged.Subscribe([&](LevelsData* s) {
        ++changes;
        EXPECT_EQ(s, set.get());
    });
    ASSERT_TRUE(PlayAndStart(level));
    game->CurrentLevel()->Win();
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(levels->CurrentLevelsSet(), set.get());
}

TEST_F(GameControllerTest, AWinWithoutALevelRecordPaysNoCompletionRewardButDoesNotFail) {
    AddScene("L1", LevelRoot());
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "L1")));
    BaseGameLevel* level = game->CurrentLevel();
    // PlayLevel has already initialised the level with its record, so it is disposed before Init
    // runs again without one, and then started by hand.
    level->Dispose();
    level->Init(nullptr, knives->CurrentKnifeData());  // as a tutorial may run it
    level->StartLevel();
    const int before = Coins();
    level->gameObject()->GetComponent<ResourcesModeComponent>()->Add(ResourceType::Coin, 2);
    bool finished = false;
    game->LevelFinished.Subscribe([&](BaseGameLevel*, KnifeData*, bool win) { finished = win; });
    level->Win();
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    EXPECT_TRUE(finished);
    // Only the tally's 2 coins arrive; the 50 for a first completion needs a record.
    EXPECT_EQ(Coins() - before, 2);
    // The revivable flag belongs to the record, and without a record the answer is yes.
    EXPECT_TRUE(game->CanRevive());
}

TEST_F(GameControllerTest, RevivesAreOfferedAfterTheFirstAndSecondLossOnly) {
    AddScene("Lives", LevelRoot(R"({"type": "LivesModeComponent"})"));
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "Lives")));
    auto* lives = game->CurrentLevel()->gameObject()->GetComponent<LivesModeComponent>();
    ASSERT_NE(lives, nullptr);
    struct Row {
        bool canRevive, canReviveForAds;
    };
    // One row per loss in order: the first can be revived either way, the second not for ads, the
    // third not at all.
    const Row rows[] = {{true, true}, {true, false}, {false, false}};
    for (const Row& row : rows) {
        lives->ApplyDamage(1000);
        RunSeconds(MazeGameMode::END_DELAY + 0.1f);
        ASSERT_TRUE(game->CurrentLevel()->IsEnded());
        EXPECT_EQ(game->CanRevive(), row.canRevive) << game->LastLevelFailsCounter();
        EXPECT_EQ(game->CanReviveForAds(), row.canReviveForAds) << game->LastLevelFailsCounter();
        // One "lose" event per loss, and the counter carries on across revives instead of starting
        // again.
        EXPECT_EQ(Results("lose"), game->LastLevelFailsCounter());
        // Also called after the third loss, when no revive is offered: Revive itself does not
        // refuse, so callers must ask CanRevive first.
        game->Revive(ReviveMode::FullHp);
        EXPECT_FALSE(game->CurrentLevel()->IsEnded());
    }
}

TEST_F(GameControllerTest, ChangeKnifeWrapsAroundTheCatalogue) {
    AddScene("L1", LevelRoot());
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "L1")));
    const auto& list = knives->KnivesData();
    // With a single knife the first and last would be the same and the wrap could not be seen.
    ASSERT_GE(list.size(), 2u);
    knives->SetCurrentKnifeData(list.back().get());
    game->ChangeKnife(true);
    EXPECT_EQ(knives->CurrentKnifeData(), list.front().get());
    game->ChangeKnife(false);
    EXPECT_EQ(knives->CurrentKnifeData(), list.back().get());
    ASSERT_NE(CurrentKnife(), nullptr);
    // The knife in the scene must follow the choice, not just the stored selection.
    EXPECT_EQ(CurrentKnife()->GetKnifeData(), list.back().get());
}

TEST_F(GameControllerTest, RegainingFocusPausesARunningLevelOnly) {
    AddScene("L1", LevelRoot());
    ASSERT_TRUE(PlayAndStart(AddLevel("l1", "L1")));
    game->PauseOnFocus = false;
    game->OnApplicationFocus(true);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    game->PauseOnFocus = true;
    // Losing focus does not pause; the pause comes when focus returns.
    game->OnApplicationFocus(false);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    game->OnApplicationFocus(true);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(log.back(), "paused");
    // Time has to run again first, or the scale of 1 expected after the win could not show that
    // focus left it alone.
    game->ResumeGame(true);
    game->CurrentLevel()->Win();
    game->OnApplicationFocus(true);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace flow_test
