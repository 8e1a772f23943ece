/*
 * Runs the audio manager among a few real managers and compares the calls that the engine recorded
 * with the expected lines of text. The fixture wakes the managers together, then a test raises
 * their events or calls the manager's setters, and Record turns the calls made since the last
 * clearing into names. States, switches and buses are also read back from the engine, since they
 * outlast a cleared record. The engine's state is static and shared by the tests, so it is reset
 * before and after each one. The save tests do the same over two runs of the game that share a
 * data folder.
 */
#include "game/audio/manager/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/audio/SoundIds.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/KnifeData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/save/PersistanceManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

// A level root that only keeps its record: where the knife respawns does not matter here.
class AudioTestLevel : public BaseGameLevel {
public:
    // The tests raise the level's events by hand and do not place a knife, so a null point is
    // enough here.
    TransformPointDataPtr SpawnPoint() override { return nullptr; }
    static void Reflect(engine::TypeBuilder<AudioTestLevel>& t) { t.Base<BaseGameLevel>(); }

protected:
    void SetSpawnPoint(TransformPointDataPtr /*point*/) override {}
};

namespace {

using engine::AudioCall;
using engine::AudioCallKind;
using engine::AudioEngine;
using Lines = std::vector<std::string>;
namespace AREA = SoundIds::STATES::AREA_STATE;
namespace GAME = SoundIds::STATES::GAME_STATE;
namespace HEALTH = SoundIds::STATES::HEALTH_STATE;
namespace KNIFETYPE = SoundIds::SWITCHES::KNIFETYPE;

// Looks the id up from the front of the table. An id the table does not hold comes back as its
// decimal digits, so a failed comparison still shows which number was recorded.
std::string NameIn(std::span<const SoundIds::Entry> table, uint32_t id) {
    for (const auto& entry : table)
        if (entry.id == id) return std::string(entry.name);
    return std::to_string(id);
}

// The record by name: "post MENU", "state AREA_STATE=MINE", "switch KNIFETYPE=KABAR"; calls on
// another object than `own` say so.
Lines Named(const engine::GameObject* own) {
    Lines lines;
    for (const AudioCall& call : AudioEngine::Record()) {
        // Object id 0 counts as the manager's own, like the manager's instance id. The suffix goes
        // on posts and switches; state lines go without it, as a state is set by group and value
        // with no object.
        const std::string where = call.objectId == 0 || call.objectId == own->GetInstanceID() ? "" : " elsewhere";
        switch (call.kind) {
            case AudioCallKind::PostEvent:
                lines.push_back("post " + NameIn(SoundIds::Entries::EVENTS, call.id) + where);
                break;
            case AudioCallKind::SetState:
                lines.push_back("state " + NameIn(SoundIds::Entries::STATES, call.id) + "=" +
                                NameIn(SoundIds::Entries::STATES, call.value));
                break;
            case AudioCallKind::SetSwitch:
                lines.push_back("switch " + NameIn(SoundIds::Entries::SWITCHES, call.id) + "=" +
                                NameIn(SoundIds::Entries::SWITCHES, call.value) + where);
                break;
            // A call of another kind still takes up a line, so it breaks an exact comparison
            // instead of slipping through unseen.
            default:
                lines.push_back("other");
        }
    }
    return lines;
}

// The main scene's knife controller, game controller and levels manager with the audio manager
// after them, as the container wakes them; the level sets are the test's own.
class AudioManagerTest : public testing_support::TestWorld {
protected:
    // The audio engine is reset before anything wakes, so that a record starts with the manager's
    // own first call. The sets are pushed in the order of the enum's values, because Set uses the
    // location as an index; another order here would hand out the wrong set without any error.
    void SetUp() override {
        TestWorld::SetUp();
        AudioEngine::Reset();
        for (auto location : {LevelLocationType::Jungle, LevelLocationType::Mines, LevelLocationType::Tutorial}) {
            auto set = std::make_unique<LevelsData>();
            set->SetName("Set" + std::to_string(sets.size()));
            set->locationType = location;
            sets.push_back(std::move(set));
        }
    }
    // Ends a suspension that a test may have left behind, then clears the engine for the next
    // test, before the world itself is torn down.
    void TearDown() override {
        AudioEngine::WakeUp();
        AudioEngine::Reset();
        TestWorld::TearDown();
    }

    // Wakes the managers with these level sets; the first is the current one.
    void Wake(std::vector<LevelsData*> levelSets) {
        testing_support::ServicesScene managers;
        // An empty list asks for no plain services, which leaves the four managers added below to
        // work with.
        managers.PlainServices({});
        knifeController = managers.Add<KnifeController>();
        game = managers.Add<GameController>();
        levels = managers.Add<LevelsManager>();
        // The sets have to be in place before the scene wakes, because the first of them is what
        // the audio manager plays while waking.
        for (LevelsData* set : levelSets) levels->levelsDataSet.emplace_back(set);
        // Added last, so that the managers whose events it follows come before it in waking order.
        audio = managers.Add<AudioManager>();
        managers.Wake();
    }
    void Wake() { Wake({Set(LevelLocationType::Jungle)}); }

    // Valid for the three locations that SetUp made. The fixture keeps ownership, so the pointer
    // holds until the end of the test.
    LevelsData* Set(LevelLocationType location) { return sets[static_cast<size_t>(location)].get(); }

    // A level root with its record at `location`, with lives when `maxLives` is set, initialised.
    AudioTestLevel* MakeLevel(LevelLocationType location, int maxLives = -1) {
        // The one record is shared by the levels of a test: making a second level changes the
        // location that the first one sees too.
        record.LocationType = location;
        auto* root = engine::GameObject::Create("Level");
        auto* level = root->AddComponent<AudioTestLevel>();
        // Zero differs from the default of -1: it gives the level a lives component with no lives
        // in it, while -1 gives it no such component at all.
        if (maxLives >= 0) {
            lives = root->AddComponent<LivesModeComponent>();
            // The lives are filled before the level is initialised and before StartLevel raises
            // its event, so a listener finds them full.
            lives->Init(maxLives);
        }
        level->Init(&record, nullptr);
        return level;
    }
    // Raises the game controller's event by hand instead of going through its own way of loading a
    // level. The audio manager hears it synchronously, so its calls are in the record on return.
    AudioTestLevel* StartLevel(LevelLocationType location, int maxLives = -1) {
        AudioTestLevel* level = MakeLevel(location, maxLives);
        game->LevelInitialized.Raise(level);
        return level;
    }

    Lines Record() const { return Named(audio->gameObject()); }
    // Gives the group's current value, which a cleared record does not change. A group that has
    // not been set reads 0.
    static uint32_t State(uint32_t group) { return AudioEngine::GetState(group); }

    // Owns the sets that the levels manager points to. Members are destroyed after TearDown, so
    // the sets outlive the managers using them.
    std::vector<std::unique_ptr<LevelsData>> sets;
    // Handed to levels by address in MakeLevel, which is why it is a member and not a local there.
    LevelData record;
    KnifeController* knifeController = nullptr;
    GameController* game = nullptr;
    LevelsManager* levels = nullptr;
    AudioManager* audio = nullptr;
    // The component of the latest level made with lives. It stays null in a test that makes none,
    // so StartLevel needs a maxLives of zero or more before this is used.
    LivesModeComponent* lives = nullptr;
};

// ---- Waking and the level set ---------------------------------------------------------------

struct SetAreaCase {
    LevelLocationType location;
    // The state's name as the table spells it, since it is compared as text.
    const char* area;
};

class AudioManagerSetAreaTest : public AudioManagerTest, public ::testing::WithParamInterface<SetAreaCase> {};

TEST_P(AudioManagerSetAreaTest, WakingPostsGameInitThenPlaysTheCurrentSetsArea) {
    Wake({Set(GetParam().location)});
    // The exact order counts: the area is set before the music is posted, so the music already
    // starts in that area.
    EXPECT_EQ(Record(), (Lines{"post GAME_INIT", std::string("state AREA_STATE=") + GetParam().area, "post MUSIC_PLAY"}));
}

// A set of the tutorial location plays in the jungle; only a level of it has the tutorial area.
INSTANTIATE_TEST_SUITE_P(Locations, AudioManagerSetAreaTest,
                         ::testing::Values(SetAreaCase{LevelLocationType::Jungle, "JUNGLE"},
                                           SetAreaCase{LevelLocationType::Mines, "MINE"},
                                           SetAreaCase{LevelLocationType::Tutorial, "JUNGLE"}));

// Choosing the set that is already current is a change as well: the second call with Mines gives
// the same two lines again, four in all.
TEST_F(AudioManagerTest, EveryChangeOfTheCurrentSetSetsItsAreaAndPlaysTheMusic) {
    Wake({Set(LevelLocationType::Jungle), Set(LevelLocationType::Mines)});
    AudioEngine::ClearRecord();

    levels->SetCurrentLevelsSet(Set(LevelLocationType::Mines));
    levels->SetCurrentLevelsSet(Set(LevelLocationType::Mines));

    EXPECT_EQ(Record(), (Lines{"state AREA_STATE=MINE", "post MUSIC_PLAY", "state AREA_STATE=MINE", "post MUSIC_PLAY"}));
}

// Before the save is loaded the levels manager may have no set at all.
TEST_F(AudioManagerTest, NoCurrentSetPlaysNothingUntilASetComes) {
    // With no set there is no area to choose, so waking stops after the first event and the area
    // group still reads 0.
    Wake({});
    EXPECT_EQ(Record(), (Lines{"post GAME_INIT"}));
    EXPECT_EQ(State(AREA::GROUP), 0u);

    // A null set is accepted and adds nothing to the record. The next real set then plays as
    // usual, which shows that the manager was still listening.
    levels->SetCurrentLevelsSet(nullptr);
    EXPECT_EQ(Record(), (Lines{"post GAME_INIT"}));

    levels->SetCurrentLevelsSet(Set(LevelLocationType::Mines));
    EXPECT_EQ(Record(), (Lines{"post GAME_INIT", "state AREA_STATE=MINE", "post MUSIC_PLAY"}));
}

TEST_F(AudioManagerTest, WithoutTheServicesOnlyTheMuteFlagsWork) {
    // There is no container here to supply the other managers. The object is active, so the
    // component wakes inside AddComponent and its first event is in the record before the setter
    // is called.
    auto* lone = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    lone->SetSoundMuted(true);
    EXPECT_TRUE(lone->SoundMuted());
    EXPECT_EQ(Named(lone->gameObject()), (Lines{"post GAME_INIT", "post SOUNDOFF"}));
}

// ---- Mute flags -----------------------------------------------------------------------------

TEST_F(AudioManagerTest, MuteSettersStoreTheFlagAndPostOnEveryCall) {
    Wake();
    AudioEngine::ClearRecord();

    audio->SetSoundMuted(true);
    // Repeats the value already held. The setter does not compare it with the old one, so SOUNDOFF
    // appears twice in the expected lines.
    audio->SetSoundMuted(true);
    EXPECT_TRUE(audio->SoundMuted());
    // The two flags are separate: muting the sound leaves the music flag as it was.
    EXPECT_FALSE(audio->MusicMuted());
    audio->SetMusicMuted(true);
    EXPECT_TRUE(audio->MusicMuted());
    audio->SetSoundMuted(false);
    audio->SetMusicMuted(false);

    EXPECT_FALSE(audio->SoundMuted());
    EXPECT_FALSE(audio->MusicMuted());
    EXPECT_EQ(Record(), (Lines{"post SOUNDOFF", "post SOUNDOFF", "post MUSICOFF", "post SOUNDON", "post MUSICON"}));
}

// The desktop build's stand-in sounds are effects: the sound toggle silences them, the music
// toggle leaves them.
TEST_F(AudioManagerTest, TheSoundFlagMutesTheEffectsBusAndTheMusicFlagTheMusicBus) {
    // Asks the buses themselves, where the test above reads the posted events. After the music is
    // muted alone, the sounds bus has to be open still, which tells the two events apart.
    Wake();
    audio->SetMusicMuted(true);
    EXPECT_TRUE(AudioEngine::IsBusMuted(SoundIds::BUSSES::MUSIC));
    EXPECT_FALSE(AudioEngine::IsBusMuted(SoundIds::BUSSES::SOUNDS));
    audio->SetSoundMuted(true);
    EXPECT_TRUE(AudioEngine::IsBusMuted(SoundIds::BUSSES::SOUNDS));
    audio->SetSoundMuted(false);
    audio->SetMusicMuted(false);
    EXPECT_FALSE(AudioEngine::IsBusMuted(SoundIds::BUSSES::SOUNDS));
    EXPECT_FALSE(AudioEngine::IsBusMuted(SoundIds::BUSSES::MUSIC));
}

// One method covers both directions: true pauses the output and false wakes it again.
TEST_F(AudioManagerTest, SuspendPausesAndWakesTheWholeOutput) {
    Wake();
    audio->Suspend(true);
    EXPECT_TRUE(AudioEngine::IsSuspended());
    audio->Suspend(false);
    EXPECT_FALSE(AudioEngine::IsSuspended());
}

// ---- The level ------------------------------------------------------------------------------

struct LevelAreaCase {
    LevelLocationType location;
    const char* area;
};

class AudioManagerLevelAreaTest : public AudioManagerTest, public ::testing::WithParamInterface<LevelAreaCase> {};

TEST_P(AudioManagerLevelAreaTest, AnInitialisedLevelSetsItsAreaAndGameplay) {
    // The current set is of the mines, so waking leaves the area at MINE. For the jungle and
    // tutorial cases the level must then replace that value, which shows that its own location
    // counts and not that of the set.
    Wake({Set(LevelLocationType::Mines)});
    AudioEngine::ClearRecord();

    StartLevel(GetParam().location);

    // GAMEPLAY is set twice, once right after the area and once right before the event. With lives
    // in the level the health state falls between the two, so both belong to the expected order.
    EXPECT_EQ(Record(), (Lines{std::string("state AREA_STATE=") + GetParam().area, "state GAME_STATE=GAMEPLAY",
                               "state GAME_STATE=GAMEPLAY", "post GAMEPLAY"}));
    EXPECT_EQ(State(GAME::GROUP), GAME::STATE::GAMEPLAY);
}

INSTANTIATE_TEST_SUITE_P(Locations, AudioManagerLevelAreaTest,
                         ::testing::Values(LevelAreaCase{LevelLocationType::Jungle, "JUNGLE"},
                                           LevelAreaCase{LevelLocationType::Mines, "MINE"},
                                           LevelAreaCase{LevelLocationType::Tutorial, "TUTORIAL"}));

TEST_F(AudioManagerTest, ALevelWithoutItsRecordKeepsTheAreaAndStillPlays) {
    Wake({Set(LevelLocationType::Mines)});
    // Init is not called, so the level holds no record to take a location from.
    auto* level = engine::GameObject::Create("Level")->AddComponent<AudioTestLevel>();
    AudioEngine::ClearRecord();

    game->LevelInitialized.Raise(level);

    // One GAMEPLAY line remains here: the first of the usual two is skipped together with the
    // area. The area stays at MINE, left there by the set at waking.
    EXPECT_EQ(Record(), (Lines{"state GAME_STATE=GAMEPLAY", "post GAMEPLAY"}));
    EXPECT_EQ(State(AREA::GROUP), AREA::STATE::MINE);
}

TEST_F(AudioManagerTest, DisposingPostsMenuAndLeavesEveryStateAsItWas) {
    Wake();
    BaseGameLevel* level = StartLevel(LevelLocationType::Mines, 3);
    // Two of three lives gone leaves one, which is a third, so health is low when the level is
    // disposed. Each of the three states then holds a value that would show a reset.
    lives->ApplyDamage(2);
    AudioEngine::ClearRecord();

    game->LevelDisposed.Raise(level);

    EXPECT_EQ(Record(), (Lines{"post MENU"}));
    EXPECT_EQ(State(AREA::GROUP), AREA::STATE::MINE);
    EXPECT_EQ(State(GAME::GROUP), GAME::STATE::GAMEPLAY);
    EXPECT_EQ(State(HEALTH::GROUP), HEALTH::STATE::LOWHP);
}

TEST_F(AudioManagerTest, ADisposedLevelsLivesAreNoLongerFollowed) {
    Wake();
    BaseGameLevel* level = StartLevel(LevelLocationType::Jungle, 3);
    game->LevelDisposed.Raise(level);
    // The first damage and the revival come after the disposal and before the clearing. The last
    // damage takes three lives to none, which would set LOWHP if the manager still listened;
    // instead the HEALTHY from the level's start remains.
    lives->ApplyDamage(2);
    lives->Revive(ReviveMode::FullHp);
    AudioEngine::ClearRecord();
    lives->ApplyDamage(3);

    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(State(HEALTH::GROUP), HEALTH::STATE::HEALTHY);
}

TEST_F(AudioManagerTest, ALevelStartedAgainFollowsItsLivesOnce) {
    Wake();
    BaseGameLevel* level = StartLevel(LevelLocationType::Jungle, 3);
    // Raises the event again for the same level without disposing it first. A second subscription
    // to its lives would double the lines of the revival below.
    game->LevelInitialized.Raise(level);
    AudioEngine::ClearRecord();

    lives->Revive(ReviveMode::FullHp);

    // Full lives set HEALTHY first, even though the state was that already, and then the revival
    // brings the area and its event.
    EXPECT_EQ(Record(), (Lines{"state HEALTH_STATE=HEALTHY", "state AREA_STATE=JUNGLE", "post REVIVE"}));
}

TEST_F(AudioManagerTest, TheLevelsEndPostsVictoryOrDeath) {
    Wake();
    BaseGameLevel* level = StartLevel(LevelLocationType::Jungle);
    AudioEngine::ClearRecord();

    // The last argument alone picks the event: true is victory and false is death. The null in the
    // middle does not matter to the audio manager.
    game->LevelFinished.Raise(level, nullptr, true);
    game->LevelFinished.Raise(level, nullptr, false);

    EXPECT_EQ(Record(), (Lines{"post VICTORY", "post DEATH"}));
}

// ---- Health ---------------------------------------------------------------------------------

TEST_F(AudioManagerTest, ALevelWithLivesStartsHealthyBeforeTheGameplayEvent) {
    Wake();
    AudioEngine::ClearRecord();

    StartLevel(LevelLocationType::Jungle, 3);

    // The health state comes between the two GAMEPLAY states, so it is already right when the
    // event is posted.
    EXPECT_EQ(Record(), (Lines{"state AREA_STATE=JUNGLE", "state GAME_STATE=GAMEPLAY", "state HEALTH_STATE=HEALTHY",
                               "state GAME_STATE=GAMEPLAY", "post GAMEPLAY"}));
}

struct HealthCase {
    int maxLives;
    // Lives left after the damage, not the damage itself.
    int lives;
    uint32_t state;  // from full lives
};

class AudioManagerHealthTest : public AudioManagerTest, public ::testing::WithParamInterface<HealthCase> {};

// The limit is the maximum divided by three without rounding, and a count equal to it is low. With
// six lives the limit is 2, so three left is healthy and two is low; with three lives it is 1, so
// one left is low.
TEST_P(AudioManagerHealthTest, LowHealthIsAThirdOfTheLivesOrLess) {
    const HealthCase& p = GetParam();
    Wake();
    StartLevel(LevelLocationType::Jungle, p.maxLives);

    // Goes from full to the wanted count in one step, so no earlier low state can affect the
    // result. In the case of 3 of 3 the damage is 0 and the HEALTHY set at the start has to stand.
    lives->ApplyDamage(p.maxLives - p.lives);

    EXPECT_EQ(State(HEALTH::GROUP), p.state) << p.lives << " of " << p.maxLives;
}

// Four lives turn low at one (4/3 is about 1.33); no lives at all set no health state.
INSTANTIATE_TEST_SUITE_P(Thresholds, AudioManagerHealthTest,
                         ::testing::Values(HealthCase{3, 3, HEALTH::STATE::HEALTHY}, HealthCase{3, 2, HEALTH::STATE::HEALTHY},
                                           HealthCase{3, 1, HEALTH::STATE::LOWHP}, HealthCase{3, 0, HEALTH::STATE::LOWHP},
                                           HealthCase{4, 2, HEALTH::STATE::HEALTHY}, HealthCase{4, 1, HEALTH::STATE::LOWHP},
                                           HealthCase{6, 3, HEALTH::STATE::HEALTHY}, HealthCase{6, 2, HEALTH::STATE::LOWHP},
                                           HealthCase{0, 0, 0u}));

TEST_F(AudioManagerTest, LowHealthLastsUntilTheLivesAreFullAgain) {
    Wake();
    StartLevel(LevelLocationType::Jungle, 3);

    // The event is raised by hand with the current and the maximum lives, while the component's
    // own count stays full. Two of three is healthy when it comes from full lives, but here it
    // follows one of three, so the low state holds until three of three.
    lives->Changed.Raise(1, 3);
    lives->Changed.Raise(2, 3);
    EXPECT_EQ(State(HEALTH::GROUP), HEALTH::STATE::LOWHP) << "2 of 3 after 1 of 3";
    lives->Changed.Raise(3, 3);
    EXPECT_EQ(State(HEALTH::GROUP), HEALTH::STATE::HEALTHY);
}

TEST_F(AudioManagerTest, ARevivePostsReviveAndBringsTheLevelsAreaBackButNotTheHealth) {
    Wake();
    StartLevel(LevelLocationType::Tutorial, 3);
    lives->ApplyDamage(3);
    // Moves the area away behind the manager's back, so that its return is seen. The level's area
    // is TUTORIAL while the current set's is JUNGLE, so the result also shows which of them the
    // revival uses.
    AudioEngine::SetState(AREA::GROUP, AREA::STATE::MINE);
    AudioEngine::ClearRecord();

    lives->Revive(ReviveMode::HalfHp);  // two of three

    // No health line appears: the lives went from none to two, and a low state ends at full lives.
    EXPECT_EQ(Record(), (Lines{"state AREA_STATE=TUTORIAL", "post REVIVE"}));
    EXPECT_EQ(State(HEALTH::GROUP), HEALTH::STATE::LOWHP);
}

// ---- The knife ------------------------------------------------------------------------------

TEST_F(AudioManagerTest, ANewKnifeSetsItsSoundSwitchOnTheManager) {
    Wake();
    KnifeData kabar;
    kabar.knifeSound = {KNIFETYPE::GROUP, KNIFETYPE::SWITCH::KABAR};
    kabar.levelData.emplace_back();
    // Its sound keeps the default, which counts as no switch.
    KnifeData silent;
    silent.levelData.emplace_back();
    auto* knife = engine::GameObject::Create("Knife")->AddComponent<Knife>();
    // Cleared after the knife has been made, so that the record holds just what the three raised
    // events cause.
    AudioEngine::ClearRecord();

    knife->Init(&kabar);
    knifeController->KnifeChanged.Raise(knife);
    knife->Init(&silent);
    knifeController->KnifeChanged.Raise(knife);
    // A null knife is accepted and, like the silent one, leaves the switch alone.
    knifeController->KnifeChanged.Raise(nullptr);

    EXPECT_EQ(Record(), (Lines{"switch KNIFETYPE=KABAR"})) << "a knife without a switch leaves it";
    // The switch is read for the manager's own object, which is where it was set, and it still
    // holds the first knife's value after the two later events.
    EXPECT_EQ(AudioEngine::GetSwitch(KNIFETYPE::GROUP, audio->gameObject()), KNIFETYPE::SWITCH::KABAR);
}

TEST_F(AudioManagerTest, EveryHitOnTheKnifePostsKnifeDamaged) {
    Wake();
    AudioEngine::ClearRecord();

    // Neither the amount nor the flag changes the answer: the two calls differ in both and post
    // the same event.
    knifeController->Damaged.Raise(1, true);
    knifeController->Damaged.Raise(3, false);

    EXPECT_EQ(Record(), (Lines{"post KNIFE_DAMAGED", "post KNIFE_DAMAGED"}));
}

// ---- The save -------------------------------------------------------------------------------

// The main scene's persistence with the audio manager in a fresh data folder; the start loads
// the local save.
class AudioManagerSaveTest : public AudioManagerTest {
protected:
    // The folder is set before the settings are reopened, so that they are read from the fresh
    // folder and not from the one the process used so far.
    void SetUp() override {
        AudioManagerTest::SetUp();
        engine::DataFolder::Set(temp.path());
        engine::Settings::Reopen();
        engine::Assets::Clear();
    }
    void TearDown() override {
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
        engine::Assets::Clear();
        AudioManagerTest::TearDown();
    }

    // A run of the game up to its loaded save.
    void Run() {
        // Builds its own scene instead of calling Wake, because persistence has to be part of it.
        // The knife and game controllers are left out, so those members stay null in these tests.
        testing_support::ServicesScene managers;
        persistance = managers.Add<PersistanceManager>();
        levels = managers.Add<LevelsManager>();
        levels->levelsDataSet.emplace_back(Set(LevelLocationType::Jungle));
        audio = managers.Add<AudioManager>();
        managers.Wake();
        // Loading may take several frames, so the game is stepped until it is done, for at most
        // 600 steps of a sixtieth, or ten seconds of game time.
        for (int frame = 0; frame < 600 && !persistance->IsLoaded(); ++frame) engine::Player::Get().Step(1.0f / 60);
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(persistance->IsLoaded());
    }

    testing_support::TempFolder temp{"audio-manager-save"};
    PersistanceManager* persistance = nullptr;
};

TEST_F(AudioManagerSaveTest, MuteFlagsSurviveASaveAndTheNextRunPostsThemMusicFirst) {
    Run();
    audio->SetSoundMuted(true);
    audio->SetMusicMuted(true);
    persistance->Save(SaveType::Local);
    // Destroys the first run's managers, so the pointers in the fixture are stale until the second
    // Run sets them again. Resetting the audio engine as well keeps the first run's posts out of
    // the second record.
    engine::World::Reset();
    engine::Assets::Clear();
    AudioEngine::Reset();

    Run();

    EXPECT_TRUE(audio->SoundMuted());
    EXPECT_TRUE(audio->MusicMuted());
    Lines mutes;
    // Keeps the events with MUSIC or SOUND in their names, which leaves out GAME_INIT and the area
    // lines.
    for (const std::string& line : Record())
        if (line.find("MUSIC") != std::string::npos || line.find("SOUND") != std::string::npos) mutes.push_back(line);
    // The first set at waking, the saved set at loading, then the settings.
    EXPECT_EQ(mutes, (Lines{"post MUSIC_PLAY", "post MUSIC_PLAY", "post MUSICOFF", "post SOUNDOFF"}));
}

TEST_F(AudioManagerSaveTest, UnmutedFlagsComeBackUnmuted) {
    Run();
    // Muted and then unmuted, so the value saved comes from a setter and is not merely the initial
    // one.
    audio->SetSoundMuted(true);
    audio->SetSoundMuted(false);
    persistance->Save(SaveType::Local);
    engine::World::Reset();
    engine::Assets::Clear();
    AudioEngine::Reset();

    Run();

    EXPECT_FALSE(audio->SoundMuted());
    EXPECT_FALSE(audio->MusicMuted());
    // A restored flag is posted even when it is false, and the sound comes after the music, so
    // SOUNDON is the last call of the loading.
    EXPECT_EQ(AudioEngine::Record().back().id, SoundIds::EVENTS::SOUNDON);
}

}  // namespace
