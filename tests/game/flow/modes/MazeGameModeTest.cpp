/*
 * Runs a maze level inside a small game world and checks its round: the knife is placed, misses
 * bring it back after a delay, and a win or loss is reported after an end delay. Tests start the
 * level from JSON, raise the knife controller's events by hand in place of real throws and
 * collisions, and then advance time with RunSeconds. The expected results are read from the
 * current knife, the spawn recorder and the counters the fixture fills. Waits are checked on both
 * sides, just before and just after they run out, so changing a delay in the level means changing
 * the sums here.
 */
#include "game/flow/modes/MazeGameMode.h"

#include <gtest/gtest.h>

#include "game/flow/level/SpawnsRecorder.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/RisingLavaModeComponent.h"
#include "game/flow/modes/ScoreModeComponent.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeDamageTrigger.h"
#include "tests/game/flow/LevelFlowWorld.h"

namespace flow_test {
namespace {

// The finish area sits at x 6..8 on the floor; a plain box and a box that forbids spawning
// stand beside the start.
const char* kExtras = R"(
  {"name": "Finish", "transform": {"position": [7, 0.5, 0]}, "components": [{"type": "FinishArea", "size": [2, 1]}]},
  {"name": "Box", "id": "box", "transform": {"position": [3, 0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "CollisionObject"}]},
  {"name": "NoSpawn", "transform": {"position": [-3, 0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "CollisionObject", "doNotRespawnKnifeHere": true}]},
  {"name": "SendBack", "transform": {"position": [-5, 0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "CollisionObject", "respawnKnifeOnStuck": true}]})";

// Tests call Start first: level stays null until then, and the two handlers that fill respawns and
// result are attached there.
class MazeGameModeTest : public LevelFlowWorld {
protected:
    // The root components go on the level object itself, the extras become its children. Since
    // extras are appended to kExtras inside one JSON list, a non-empty string has to begin with a
    // comma.
    void Start(const std::string& rootComponents = "", const std::string& extras = "") {
        AddScene("Maze", LevelRoot(rootComponents, std::string(kExtras) + extras));
        ASSERT_TRUE(PlayAndStart(AddLevel("m1", "Maze")));
        level = dynamic_cast<MazeGameMode*>(game->CurrentLevel());
        ASSERT_NE(level, nullptr);
        // Attached after the level has started, so tests compare with a count taken beforehand
        // instead of relying on an absolute number.
        game->LevelRespawn.Subscribe([this] { ++respawns; });
        level->Finished.Subscribe([this](BaseGameLevel*, bool win) { result = win ? "win" : "lose"; });
    }
    // Looks only at the direct children of the level and gives null when no name matches.
    engine::Transform* Find(const std::string& name) {
        for (engine::Transform* child : level->transform()->children())
            if (child->gameObject()->name() == name) return child;
        return nullptr;
    }
    // Builds the report of a collision for the current knife, with an upward normal. The point
    // decides whether the finish area is hit, and struck is the object whose flags the level
    // reads; it may stay null.
    CollisionInfo Contact(bool stuck, engine::Vector3 point, engine::GameObject* struck = nullptr) {
        CollisionInfo info;
        info.knife = CurrentKnife();
        info.isStucked = stuck;
        info.contact.point = point;
        info.contact.normal = engine::Vector3::up();
        info.stuckObject = struck;
        return info;
    }

    MazeGameMode* level = nullptr;
    int respawns = 0;
    std::string result;
};

TEST_F(MazeGameModeTest, StartPlacesTheKnifeAtTheStartPointAndRecordsIt) {
    Start();
    ASSERT_NE(CurrentKnife(), nullptr);
    EXPECT_TRUE(CurrentKnife()->IsStucked());
    // The knife hangs on the start point's transform, which is how later tests recognise a respawn
    // at the start.
    EXPECT_EQ(CurrentKnife()->transform()->parent(), level->StartPoint());
    ASSERT_EQ(recorder->Records().size(), 1u);
    EXPECT_EQ(recorder->Records()[0]->Transform(), level->StartPoint());
    EXPECT_TRUE(input->IsActive);
}

TEST_F(MazeGameModeTest, AMissRespawnsAtTheSpawnPointSevenTenthsOfASecondLater) {
    Start();
    struct Row {
        const char* miss;
        std::function<void()> make;
    };
    // Three different events count as a miss. The damage row costs nothing more than the respawn
    // because this level has no lives component.
    const Row rows[] = {
        {"bounce", [&] { knifeController->KnifeReactedToCollision.Raise(Contact(false, {1, 0, 0})); }},
        {"dodge", [&] { knifeController->Dodged.Raise(); }},
        {"damage", [&] { knifeController->Damaged.Raise(1, false); }},
    };
    for (const Row& row : rows) {
        const int before = respawns;
        row.make();
        row.make();  // a second miss while one waits does not restart the wait
        // The wait is 0.7 seconds: at 0.6 nothing has happened, at 0.75 exactly one respawn has.
        // Had the second miss queued its own respawn, the count would be off by the end.
        RunSeconds(0.6f);
        EXPECT_EQ(respawns, before) << row.miss;
        RunSeconds(0.15f);
        EXPECT_EQ(respawns, before + 1) << row.miss;
        EXPECT_EQ(CurrentKnife()->transform()->parent(), level->StartPoint()) << row.miss;
    }
}

TEST_F(MazeGameModeTest, RestingPlacesBecomeSpawnPointsUnlessTheObjectForbidsIt) {
    Start();
    engine::Transform* box = Find("Box");
    engine::Transform* noSpawn = Find("NoSpawn");
    // The knife may rest here, but the object's doNotRespawnKnifeHere flag keeps the place out of
    // the records, so there is still one record and the start remains the spawn point.
    knifeController->PlaceKnife(std::make_shared<TransformPointData>(noSpawn));
    EXPECT_EQ(recorder->Records().size(), 1u);
    EXPECT_EQ(level->SpawnPoint()->Transform(), level->StartPoint());
    knifeController->PlaceKnife(std::make_shared<TransformPointData>(box));
    ASSERT_EQ(recorder->Records().size(), 2u);
    EXPECT_EQ(level->SpawnPoint()->Transform(), box);
    // The spawn point's object is switched off: back to the last valid record, the start.
    box->gameObject()->SetActive(false);
    // Moves the knife off the disabled box to a place that is not recorded, so the respawn has to
    // choose from the records: the box is no longer valid, which leaves the start.
    knifeController->PlaceKnife(std::make_shared<TransformPointData>(noSpawn));
    knifeController->Dodged.Raise();
    RunSeconds(0.75f);
    EXPECT_EQ(level->SpawnPoint()->Transform(), level->StartPoint());
    EXPECT_EQ(CurrentKnife()->transform()->parent(), level->StartPoint());
}

TEST_F(MazeGameModeTest, AStickThatSendsTheKnifeBackRemovesItAndRespawnsItLater) {
    Start();
    engine::GameObject* sendBack = Find("SendBack")->gameObject();
    // The struck object carries respawnKnifeOnStuck, so this stick counts as a miss although the
    // knife did not bounce. The knife is gone at once and returns only after the usual wait.
    knifeController->KnifeReactedToCollision.Raise(Contact(true, {-5, 1, 0}, sendBack));
    EXPECT_EQ(CurrentKnife(), nullptr);
    RunSeconds(0.75f);
    ASSERT_NE(CurrentKnife(), nullptr);
    EXPECT_EQ(CurrentKnife()->transform()->parent(), level->StartPoint());
}

TEST_F(MazeGameModeTest, AFlightOverFourSecondsIsAMiss) {
    Start();
    const int before = respawns;
    knifeController->KnifeThrowed.Raise(CurrentKnife(), {1, 1}, 0.0f);
    // An overlong flight costs 4 seconds until it counts as a miss and 0.7 more until the respawn,
    // 4.7 in all. The first check is at 4.6 seconds, the second at 5.3.
    RunSeconds(4.0f + 0.7f - 0.1f);
    EXPECT_EQ(respawns, before);
    RunSeconds(0.7f);
    EXPECT_EQ(respawns, before + 1);
}

TEST_F(MazeGameModeTest, ARestEndsTheFlightCheck) {
    Start();
    const int before = respawns;
    knifeController->KnifeThrowed.Raise(CurrentKnife(), {1, 1}, 0.0f);
    RunSeconds(1.0f);
    // Placing the knife after 1 second ends the flight; 6 more seconds would otherwise be well
    // past the 4.7 at which a respawn comes.
    knifeController->PlaceKnife(std::make_shared<TransformPointData>(Find("Box")));
    RunSeconds(6.0f);
    EXPECT_EQ(respawns, before);
}

TEST_F(MazeGameModeTest, AStuckInTheFinishAreaWinsAfterTheEndDelay) {
    Start();
    // A win needs both conditions. This contact sticks but lies at x 3, outside the finish; the
    // next one lies inside it but bounces.
    knifeController->KnifeReactedToCollision.Raise(Contact(true, {3, 0.9f, 0}));
    knifeController->KnifeReactedToCollision.Raise(Contact(false, {7, 0.5f, 0}));
    RunSeconds(0.1f);
    EXPECT_FALSE(level->IsEnded());
    knifeController->KnifeReactedToCollision.Raise(Contact(true, {7, 0.5f, 0}));
    // The level ends and the input goes off at the moment of the stick; only the Finished event
    // waits for END_DELAY.
    EXPECT_TRUE(level->IsEnded());
    EXPECT_FALSE(input->IsActive);
    RunSeconds(MazeGameMode::END_DELAY - 0.1f);
    EXPECT_EQ(result, "");
    RunSeconds(0.2f);
    EXPECT_EQ(result, "win");
    // Once ended, misses change nothing.
    const int before = respawns;
    knifeController->Dodged.Raise();
    RunSeconds(1.0f);
    EXPECT_EQ(respawns, before);
}

TEST_F(MazeGameModeTest, LosingTheLastLifeLosesAndAReviveBringsTheKnifeBackInvincible) {
    Start(R"({"type": "LivesModeComponent"})");
    auto* lives = level->PlayerLives();
    ASSERT_NE(lives, nullptr);
    // The lives are filled from the knife's own health, so damage of exactly that amount takes the
    // last one.
    const int hp = CurrentKnife()->Hp().Value();
    ASSERT_GT(hp, 0);
    EXPECT_EQ(lives->Lives(), hp);
    knifeController->Damaged.Raise(hp, true);
    EXPECT_EQ(CurrentKnife(), nullptr) << "dodgeable damage removes the knife";
    EXPECT_TRUE(level->IsEnded());
    EXPECT_TRUE(input->IsActive) << "the input stays on after a loss";
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    EXPECT_EQ(result, "lose");

    // The revive has to undo the ended state as well as restore lives, and it puts a new knife in
    // place of the one removed by the damage.
    game->Revive(ReviveMode::HalfHp);
    EXPECT_FALSE(level->IsEnded());
    EXPECT_GE(lives->Lives(), 1);
    ASSERT_NE(CurrentKnife(), nullptr);
    EXPECT_TRUE(CurrentKnife()->IsInvincible());
    // The extra 0.2 seconds keep the check clear of the frame in which the invincibility runs out.
    RunSeconds(MazeGameMode::INVINCIBILITY_TIME + 0.2f);
    EXPECT_FALSE(CurrentKnife()->IsInvincible());
}

TEST_F(MazeGameModeTest, DamageWithoutLivesOnlyRespawns) {
    Start();
    // With no lives component even 1000 damage cannot lose the level. The knife that comes back is
    // an ordinary respawn, so it lacks the invincibility a revive gives.
    knifeController->Damaged.Raise(1000, false);
    RunSeconds(0.75f);
    EXPECT_FALSE(level->IsEnded());
    ASSERT_NE(CurrentKnife(), nullptr);
    EXPECT_FALSE(CurrentKnife()->IsInvincible());
}

TEST_F(MazeGameModeTest, PauseFreezesTheLevelsDelays) {
    Start();
    const int before = respawns;
    knifeController->Dodged.Raise();
    game->PauseGame(false);
    // Two seconds would be ample for the 0.7 second wait, so an unchanged count shows that the
    // level's delays stand still with the pause. After resuming, the wait runs out within 0.75
    // seconds.
    RunSeconds(2.0f);
    EXPECT_EQ(respawns, before);
    game->ResumeGame(false);
    RunSeconds(0.75f);
    EXPECT_EQ(respawns, before + 1);
}

TEST_F(MazeGameModeTest, AfterDisposeTheLevelNoLongerListens) {
    Start();
    engine::Promise<void> unload = game->UnloadLevel();
    // Unloading takes several steps over time, so the world is run until the promise settles, for
    // 5 seconds at most.
    ASSERT_TRUE(RunUntil([&] { return !unload.IsPending(); }, 5.0f));
    EXPECT_FALSE(input->IsActive);
    EXPECT_EQ(knifeController->GetKnife(), nullptr);
    knifeController->Dodged.Raise();
    // An empty report has no knife and no object; a handler still subscribed would have to work
    // with those nulls.
    knifeController->KnifeReactedToCollision.Raise(CollisionInfo());
    RunSeconds(1.0f);
    EXPECT_EQ(game->CurrentLevel(), nullptr);
}

TEST_F(MazeGameModeTest, AScoreLevelSetsItsThresholdsFromItsObjectsWhenItIsInitialised) {
    const std::string scored = R"(,
      {"name": "Crate", "components": [{"type": "DamagableObject", "m_maxHealth": 1}, {"type": "ScoreData", "m_score": 40}]},
      {"name": "Barrel", "components": [{"type": "DamagableObject", "m_maxHealth": 1}, {"type": "ScoreData", "m_score": 60}]})";
    Start(R"({"type": "ScoreModeComponent"})", scored);
    auto* score = level->GetComponent<ScoreModeComponent>();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(score->IsInitialized());
    // 100 points with the record's 0.5 and 1.0: 10, 10 + 50, 10 + 100.
    EXPECT_EQ(score->OneStarsScoreThresh(), 10);
    EXPECT_EQ(score->TwoStarsScoreThresh(), 60);
    EXPECT_EQ(score->ThreeStarsScoreThresh(), 110);
    // One star is the lowest rating here: the score is 0, below the first threshold of 10, and
    // still gives 1.
    EXPECT_EQ(score->Stars(), 1) << "nothing scored yet";
}

TEST_F(MazeGameModeTest, TheLavaRisesAfterTheCountdownKillsTheKnifeAndStopsAtTheLevelsEnd) {
    const std::string lava = R"(,
      {"name": "Lava", "id": "lava", "transform": {"position": [0, -3, 0]},
       "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                      {"type": "BoxCollider", "size": [40, 2, 4], "isTrigger": true},
                      {"type": "KnifeDamageTrigger", "fatal": true, "damageTime": 0}]})";
    Start(R"({"type": "LivesModeComponent"},
             {"type": "RisingLavaModeComponent", "m_timer": 1, "maxSpeed": 2, "acceleration": 4,
              "lavaTransform": {"ref": "lava"}})",
          lava);
    auto* mode = level->GetComponent<RisingLavaModeComponent>();
    ASSERT_NE(mode, nullptr);
    engine::Transform* lavaObject = Find("Lava");
    ASSERT_NE(lavaObject, nullptr);
    // The timer is 1 and the zero is shown for another second, so the lava sets off after 2
    // seconds; at 1.9 it must still be at -3.
    RunSeconds(1.9f);
    EXPECT_FALSE(mode->IsMoving()) << "the countdown shows 0 for a second";
    EXPECT_EQ(lavaObject->position().y, -3.0f);
    Knife* knife = CurrentKnife();
    ASSERT_NE(knife, nullptr);
    // The trigger's own stay test stands in for the physics overlap once the lava's top is at the knife.
    ASSERT_TRUE(RunUntil([&] { return lavaObject->position().y + 1.0f >= knife->transform()->position().y; }, 10.0f));
    EXPECT_TRUE(mode->IsMoving());
    auto* trigger = lavaObject->gameObject()->GetComponent<KnifeDamageTrigger>();
    // Activate tells the trigger which knife it is dealing with; the stay call then does the
    // damage without needing a collider.
    trigger->Activate(knife);
    trigger->OnTriggerStay(nullptr);
    EXPECT_TRUE(level->IsEnded()) << "the fatal lava took the knife's last life";
    RunSeconds(MazeGameMode::END_DELAY + 0.1f);
    EXPECT_EQ(result, "lose");
    EXPECT_FALSE(mode->IsMoving());
    // From speed 2 at 4 per second squared the lava stops in 0.5 seconds, so after 1 second the
    // height read next has to be final.
    RunSeconds(1.0f);  // slows down from 2 at 4 per second squared
    const float stopped = lavaObject->position().y;
    RunSeconds(2.0f);
    EXPECT_EQ(lavaObject->position().y, stopped) << "slowed down and still";
}

}  // namespace
}  // namespace flow_test
