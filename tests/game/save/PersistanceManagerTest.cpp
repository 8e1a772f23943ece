/*
 * Tests how the game's state is saved to the device, loaded back and reconciled with a cloud copy.
 * The first fixture builds the managers by hand, wires their parts to the persistence manager and
 * calls Save and Load directly, so results are ready when the call returns. The second lets the
 * container start the game against a local HTTP server, so its tests hand over an advertising id,
 * pump frames until a condition holds, then compare the wallet, the stored record and the forms
 * the server received. Settings, assets, config, clock and data folder are process-wide, so both
 * fixtures set them up before a test and put them back afterwards.
 */
#include "game/save/PersistanceManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/JsonUtility.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/services/SocialLoginLocalService.h"
#include "engine/services/WebRequest.h"
#include "game/app/ApplicationController.h"
#include "game/app/GameStatistics.h"
#include "game/audio/manager/AudioManager.h"
#include "game/core/DIContainer.h"
#include "game/flow/Tutorial.h"
#include "game/localization/LocalizationManager.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/store/GachaManager.h"
#include "game/progression/store/StoreManager.h"
#include "game/social/FacebookSocialService.h"
#include "tests/support/CloudSaveTestServer.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

namespace {

using namespace std::chrono_literals;

// Steps frames (which deliver web replies) until `done` holds or 5 real seconds passed.
bool PumpUntil(const std::function<bool()>& done) {
    // The limit runs on the steady clock because the tests replace the game's own clock with a
    // fixed one, which would not advance to a deadline.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        // The condition is tested before the deadline, so a result that arrives during the last
        // pass still counts as success.
        if (std::chrono::steady_clock::now() > deadline) return false;
        // A pass advances game time by 1/60 s but sleeps for only about 1 ms, so game time runs
        // well ahead of real time: a five-second wait counted in frames takes 300 passes, roughly
        // 0.3 s of sleep. The sleep also gives the server's side time to answer.
        engine::Player::Get().Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Frames for a stretch of real time, so that anything sent would have arrived.
void PumpFor(std::chrono::milliseconds time) {
    // Used before checks that something did not happen. PumpUntil cannot show absence, since it
    // returns as soon as its condition holds; here frames keep running for the whole span, so a
    // stray request or a late reply would have had time to show up in the counts checked next.
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        engine::Player::Get().Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
}

// The main scene's services wired to the persistence manager, on the game's own tuning assets,
// with the settings store in a fresh folder, an English device and a fixed clock.
class PersistanceManagerTest : public testing_support::TestWorld {
protected:
    // The order matters: the folder is chosen before the settings store is reopened from it, and
    // the caches are emptied before assets are loaded into the components. The persistence manager
    // comes last because it takes pointers to the services built above it.
    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::Set(folder);
        // Reopen reads the settings file again, here from the folder just set, so values stored by
        // an earlier test are not seen.
        engine::Settings::Reopen();
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        engine::Clock::SetSource([] { return engine::DateTime::FromTicks(kNowTicks); });
        // Loaded assets are shared objects that hold live state such as coins and knife levels.
        // Without the clear, a wallet changed by one test would be handed to the next.
        engine::Assets::Clear();
        engine::Config::Clear();
        engine::Application::quitRequested = false;

        auto* go = engine::GameObject::Create("Main");
        audio = go->AddComponent<AudioManager>();
        localization = go->AddComponent<LocalizationManager>();
        // The order and content of this list are the fixture's own, while the number written to a
        // save comes from the key: Russian is stored as lang 1, as the known text below shows.
        localization->languages = {{LocalizationLanguageKey::English, {}},
                                   {LocalizationLanguageKey::Russian, {}}};
        levels = go->AddComponent<LevelsManager>();
        levels->levelsDataSet = {engine::Assets::Load<LevelsData>("tuning/levels/Tutorial"),
                                 engine::Assets::Load<LevelsData>("tuning/levels/Jungle")};
        store = go->AddComponent<StoreManager>();
        store->rechargablePurchases = {engine::Assets::Load<RechargableRewardData>("tuning/store/FreeCoins")};
        gacha = go->AddComponent<GachaManager>();
        gacha->storeGacha = {engine::Assets::Load<GachaData>("tuning/store/FreeGacha"),
                             engine::Assets::Load<GachaData>("tuning/store/CardGacha")};
        tutorial = go->AddComponent<Tutorial>();
        application = go->AddComponent<ApplicationController>();
        wallet = engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources");
        knives = engine::Assets::Load<KnivesStorage>("tuning/economy/Knives");
        // The knives asset needs the wallet and is linked by hand here. In the container tests
        // this link is made during wiring, which the last check of
        // ContainerWiresTheSaveAndTheNextRunLoadsIt confirms.
        knives->resources = wallet;

        persistance = go->AddComponent<PersistanceManager>();
        // Localization, statistics and the application controller are given to the manager as
        // direct pointers. The other services register themselves through AddSavePart below.
        persistance->localization = localization;
        persistance->gameStatistics = &statistics;
        persistance->applicationController = application;
        // The order of these calls has no effect on the order in which parts are saved or applied;
        // PartsBuildAndApplyInPartOrderWhateverTheOrderTheyWereAddedIn relies on that rule.
        wallet->AddSavePart(*persistance);
        audio->AddSavePart(*persistance);
        levels->AddSavePart(*persistance);
        knives->AddSavePart(*persistance);
        store->AddSavePart(*persistance);
        gacha->AddSavePart(*persistance);
        tutorial->AddSavePart(*persistance);
    }
    void TearDown() override {
        // Requests are cancelled first, so that no reply is delivered while the settings, folder
        // and clock are being put back.
        engine::WebRequest::CancelAll();
        engine::Config::Clear();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
        engine::Clock::ResetSource();
        engine::Assets::Clear();
        engine::Application::quitRequested = false;
        TestWorld::TearDown();
    }

    // Coins and gems, the Axe at level 2 chosen, the first tutorial level done in the Jungle set,
    // music muted, Russian, consent given, tutorial step 7, the free coins used.
    void MakeKnownState() {
        // Starts the wallet from an empty record instead of the default one. The known text can
        // then list exactly Coin 250 and Gem 4, with no other resource from the defaults.
        wallet->Load("{}");
        wallet->Set(ResourceType::Coin, 250);
        wallet->Set(ResourceType::Gem, 4);
        KnifeData* axe = knives->FindKnifeData("Axe");
        // The knife is unlocked, levelled and marked as viewed before it is made current, so the
        // saved list holds it with level 2 and isViewed true, and lastKnife names it.
        axe->SetUnlocked(true);
        axe->SetLevel(2);
        axe->SetViewed(true);
        knives->SetCurrentKnifeData(axe);
        // The finished level belongs to the first set while the second set is made current. The
        // save therefore has to record the current set and the completed levels independently of
        // each other.
        levels->levelsDataSet[0]->data[0].isCompleted = true;
        levels->SetCurrentLevelsSet(levels->levelsDataSet[1]);
        audio->SetMusicMuted(true);
        localization->SetCurrentLanguage(LocalizationLanguageKey::Russian);
        ApplicationSaveData consent{true, 638400000000000000};
        application->Load(&consent);
        tutorial->SetTutorialSaveState(7);
        // The two times exercise how doubles are written: 63840000000.25 needs many digits but is
        // exact in binary, while 0.1 is not and must still come out as 0.1 in the text.
        store->rechargablePurchases[0]->lastUseTime = 63840000000.25;
        gacha->storeGacha[0]->lastUseTime = 0.1;
    }

    static std::string StoredSave() { return engine::Settings::GetString(PersistanceManager::SAVE_KEY); }

    // 2026-03-01 10:00:00.5 UTC.
    static constexpr int64_t kNowTicks = 639'079'560'005'000'000;

    // Declared before folder, whose initializer calls temp.path(); members are initialized in
    // declaration order, so swapping the two would read an object that does not exist yet.
    testing_support::TempFolder temp{"persistance-test"};
    const std::filesystem::path folder = temp.path();
    testing_support::EnvironmentGuard environment{"LC_ALL"};
    // The manager holds this object's address. As a fixture member it is destroyed after TearDown,
    // so it outlives the world that contains the manager.
    GameStatistics statistics;
    AudioManager* audio = nullptr;
    LocalizationManager* localization = nullptr;
    LevelsManager* levels = nullptr;
    StoreManager* store = nullptr;
    GachaManager* gacha = nullptr;
    Tutorial* tutorial = nullptr;
    ApplicationController* application = nullptr;
    ResourcesStorage* wallet = nullptr;
    KnivesStorage* knives = nullptr;
    PersistanceManager* persistance = nullptr;
};

// Pins the stored text character by character, because saves already on players' devices must stay
// readable. A renamed key, a changed order of fields or another number format fails here even when
// saving and loading still agree with each other.
TEST_F(PersistanceManagerTest, SaveOfAKnownStateWritesTheKnownText) {
    MakeKnownState();
    persistance->Save(SaveType::Local);
    // Resources, settings, tutorial and stats are JSON texts stored as strings inside the JSON
    // record, hence the escaped quotes; a reader has to parse them a second time. Sets without
    // completed levels appear with an empty list, and CardGacha has no entry though it is in the
    // scene. The time counts whole seconds from the start of 2020: 2251 days and 10 hours give
    // 2251 * 86400 + 36000 = 194522400, without the clock's extra half second.
    const std::string expected =
        R"({"levels":{"currentLevelsSet":"Jungle","levelsSetSaveData":[)"
        R"({"id":"Tutorial","levelsSaveData":[{"id":"Tutorial_01"}]},{"id":"Jungle","levelsSaveData":[]}]},)"
        R"("knives":{"lastKnife":"Axe","knivesSaveData":[{"name":"KitchenKnife","lvl":0,"isViewed":false},)"
        R"({"name":"Axe","lvl":2,"isViewed":true}]},)"
        R"("store":{"purchases":0,"rechargablePurchases":[{"name":"FreeCoins","lastUseTime":63840000000.25}]},)"
        R"("gacha":{"gachasSaveData":[{"name":"FreeGacha","lastUseTime":0.1}]},)"
        R"("applicationController":{"isPrivacyPolicyAccepted":true,"privacyPolicyAcceptTime":638400000000000000},)"
        R"("resources":"{\n  \"Coin\": 250,\n  \"Gem\": 4\n}",)"
        R"("settings":"{\"muteS\":false,\"muteM\":true,\"lang\":1}",)"
        R"("tutorial":"{\"fsmTutStep\":7}",)"
        R"("stats":"{\"totalGameTime\":0}",)"
        R"("time":194522400.0,"version":")" +
        ApplicationController::Version() + R"("})";
    EXPECT_EQ(StoredSave(), expected);
}

TEST_F(PersistanceManagerTest, SaveIsOnTheDeviceAtOnce) {
    MakeKnownState();
    // Save returns the record it wrote, so the stored text can be compared with it without
    // building the expectation by hand.
    SaveData written = persistance->Save(SaveType::Local);
    engine::Settings::Reopen();  // reads the file again
    EXPECT_EQ(StoredSave(), written.ToJson());
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json"));
}

// Carries values through the whole path: services to record, record to text, text to record and
// back to services. The state is overwritten in between, so that a Load which skips the wallet,
// knives, levels, sound, tutorial, store or statistics leaves the reset value and fails its check.
TEST_F(PersistanceManagerTest, SavedStateLoadsBackIntoFreshServices) {
    MakeKnownState();
    statistics.Load(R"({"totalGameTime":190})");
    persistance->Save(SaveType::Local);

    // Everything back to a new player's state.
    wallet->Load("");
    knives->FindKnifeData("Axe")->SetUnlocked(false);
    knives->FindKnifeData("Axe")->SetLevel(0);
    knives->SetCurrentKnifeData(nullptr);
    levels->levelsDataSet[0]->data[0].isCompleted = false;
    levels->SetCurrentLevelsSet(levels->levelsDataSet[0]);
    audio->SetMusicMuted(false);
    tutorial->SetTutorialSaveState(0);
    store->rechargablePurchases[0]->lastUseTime = 0;
    statistics.Load(R"({"totalGameTime":0})");

    // The optional is kept in a local variable because Load takes a pointer to the record.
    std::optional<SaveData> local = persistance->GetLocalSaveData();
    ASSERT_TRUE(local.has_value());
    persistance->Load(&*local);
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 250);
    EXPECT_EQ(wallet->GetCount(ResourceType::Energy), 0);  // saved wallet, no defaults
    EXPECT_EQ(knives->CurrentKnifeData()->name(), "Axe");
    EXPECT_EQ(knives->CurrentKnifeData()->Level(), 2);
    EXPECT_TRUE(levels->levelsDataSet[0]->data[0].isCompleted);
    EXPECT_EQ(levels->CurrentLevelsSet()->name(), "Jungle");
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_FALSE(audio->SoundMuted());
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::Russian);
    EXPECT_EQ(tutorial->TutorialSaveState(), 7);
    EXPECT_EQ(store->rechargablePurchases[0]->lastUseTime, 63840000000.25);
    EXPECT_TRUE(application->IsPrivacyPolicyAccepted());
    EXPECT_EQ(statistics.TotalGameTime(), 190);
    EXPECT_TRUE(persistance->IsLoaded());
}

// The known state is set first to show what a start without a save touches. The wallet goes from
// 250 coins and 4 gems to its defaults of 100 and 5, and the language returns to the device's,
// while the knife and tutorial step are left as they were.
TEST_F(PersistanceManagerTest, NoSaveAtAllGivesDefaultsAndStillResolves) {
    MakeKnownState();
    // Taken before anything is loaded, so the test sees the same promise go from pending to
    // resolved. A missing save must resolve it as well, or code waiting on IfLoaded would hang for
    // a new player.
    engine::Promise<> loaded = persistance->IfLoaded();
    EXPECT_TRUE(loaded.IsPending());
    EXPECT_FALSE(persistance->GetLocalSaveData().has_value());
    persistance->LoadLocalSave();
    EXPECT_TRUE(loaded.IsResolved());
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 100);  // the default replaces nothing else...
    EXPECT_EQ(wallet->GetCount(ResourceType::Gem), 5);
    EXPECT_EQ(knives->CurrentKnifeData()->name(), "Axe");  // ...the rest stays as it was
    EXPECT_EQ(tutorial->TutorialSaveState(), 7);
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::English);  // the device's
}

// An empty settings text is treated differently by its two users: the language falls back to the
// device's English although Russian was current, whereas the music stays muted because no sound
// setting was applied.
TEST_F(PersistanceManagerTest, RecordWithoutSettingsKeepsTheDeviceLanguage) {
    localization->SetCurrentLanguage(LocalizationLanguageKey::Russian);
    audio->SetMusicMuted(true);
    SaveData save;
    save.resources = "{\"Coin\": 3}";
    persistance->Load(&save);
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::English);
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 3);
}

TEST_F(PersistanceManagerTest, SettingsThatDoNotParseAreIgnoredAndTheRestApplies) {
    SaveData save;
    // Cut off in the middle of a value. The settings are a nested text, so this damages only the
    // inner JSON; the record around it is intact and the tutorial step from the same record must
    // still arrive.
    save.settings = "{\"muteS\": tru";
    save.tutorial = R"({"fsmTutStep":4})";
    persistance->Load(&save);
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::English);
    EXPECT_EQ(tutorial->TutorialSaveState(), 4);
}

// Cloud saves do not carry the player's consent, so a record built from one has no application
// part. Loading it must leave an accepted policy accepted, or picking a cloud save would ask for
// consent again.
TEST_F(PersistanceManagerTest, SaveMadeFromTheCloudLeavesConsentAlone) {
    ApplicationSaveData consent{true, 5};
    application->Load(&consent);
    CloudSaveData cloud;
    cloud.knives = KnivesStorageSaveData{"Machete", {{"Machete", 1, false}}};
    SaveData fromCloud(cloud);
    persistance->Load(&fromCloud);
    EXPECT_TRUE(application->IsPrivacyPolicyAccepted());
    EXPECT_EQ(knives->CurrentKnifeData()->name(), "Machete");
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::English);
}

TEST_F(PersistanceManagerTest, DamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    // Well-formed at the start but missing its closing braces, as a text cut short would be.
    const std::string damaged = R"({"levels":{"currentLevelsSet":"Jungle")";
    engine::Settings::SetString(PersistanceManager::SAVE_KEY, damaged);
    persistance->LoadLocalSave();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PersistanceManager] the local save does not parse"));
    // The damaged text is moved, not copied: the main key has to be gone, so that the next start
    // finds no save instead of reporting the same damage again.
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));
    EXPECT_EQ(engine::Settings::GetString(PersistanceManager::DAMAGED_SAVE_KEY), damaged);
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 100);
    EXPECT_TRUE(persistance->IsLoaded());

    persistance->Save(SaveType::Local);  // the next save does not overwrite the kept copy
    EXPECT_EQ(engine::Settings::GetString(PersistanceManager::DAMAGED_SAVE_KEY), damaged);
    EXPECT_TRUE(persistance->GetLocalSaveData().has_value());
}

TEST_F(PersistanceManagerTest, FocusLossSavesLocallyUnlessTheSaveWasDeleted) {
    // Focus loss saves only once something has been loaded, even if that was the absence of a
    // save. Without this call the check after losing focus would find no key.
    persistance->Load(nullptr);
    persistance->OnApplicationFocus(true);
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));
    persistance->OnApplicationFocus(false);
    EXPECT_TRUE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));

    PersistanceManager::SetStoredValue(PersistanceManager::PRIMARY_KEY, "player-7");
    // Deleting also requests a quit, and the focus loss that comes with quitting would normally
    // write the state still in memory straight back. The manager must therefore stop saving after
    // DeleteSave, which the last call checks.
    persistance->DeleteSave();
    EXPECT_TRUE(engine::Application::quitRequested);
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::PRIMARY_KEY));
    persistance->OnApplicationFocus(false);
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));
}

TEST_F(PersistanceManagerTest, CloudSavesSendTheCloudSubsetAndLocalSavesDoNot) {
    EXPECT_EQ(persistance->CloudUserId(), "");
    persistance->Save(SaveType::Cloud);  // no cloud client: only the device

    testing_support::CloudSaveTestServer server;
    // The address is put in the config before the service is created, and the account is added on
    // the server before the first request is made, so both are in place when the forms go out.
    engine::Config::Set(CloudSaveService::URL_SETTING, server.baseUrl());
    persistance->cloudSaveService = std::make_unique<CloudSaveService>();
    persistance->cloudSaveService->SetPrimaryId("player-7");
    server.AddAccount({.id = "player-7"});
    MakeKnownState();
    // Three saves, but two forms: the local one stays on the device, Cloud goes to the save
    // endpoint and CloudResolve to the resolve endpoint.
    persistance->Save(SaveType::Local);
    SaveData sent = persistance->Save(SaveType::Cloud);
    persistance->Save(SaveType::CloudResolve);
    // Waits for the client to be idle as well as for the forms. The server is a local of this test
    // and is gone before TearDown runs, so no request may still be using it.
    ASSERT_TRUE(PumpUntil(
        [&] { return server.formCount() == 2 && !persistance->cloudSaveService->IsRequestInFlight(); }));
    engine::Config::Clear();

    std::vector<testing_support::CloudSaveForm> forms = server.forms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].endpoint, "save");
    EXPECT_EQ(forms[0].Value("state"), CloudSaveData(&sent).ToString());
    EXPECT_EQ(forms[1].endpoint, "resolve");
    // Both forms can carry identical text because the game state is unchanged and the fixed clock
    // gives both records the same time.
    EXPECT_EQ(forms[1].Value("state"), forms[0].Value("state"));
    // No log-in has changed the account, so there is no previous id to report. A filled oldId is
    // covered by the log-in conflict test further down.
    EXPECT_EQ(forms[1].Value("oldId"), "");
    EXPECT_EQ(persistance->CloudUserId(), "player-7");
}

// Owners that note what the manager asks of their parts.
class RecordingParts {
public:
    static constexpr SavePart kScrambled[] = {
        SavePart::Language, SavePart::Tutorial, SavePart::Resources,   SavePart::Gacha,  SavePart::Sound,
        SavePart::Stats,    SavePart::Knives,   SavePart::Application, SavePart::Levels, SavePart::Store};
    // Ties the list to the number of parts, so a part added to the enum without an entry here
    // stops the build instead of going untested.
    static_assert(std::size(kScrambled) == kSavePartCount);

    // Every part, added in another order than the one they apply in.
    void AddTo(PersistanceManager& persistance) {
        for (SavePart part : kScrambled) {
            const int n = static_cast<int>(part);
            // Sound and Language live in the nested settings text and are added through their own
            // call. It takes no loadWithoutSave callback, which is why these two record nothing
            // when there is no save.
            if (part == SavePart::Sound || part == SavePart::Language)
                persistance.AddSettingsPart(
                    part, &owner,
                    {.save = [this, n](SettingsSaveData&) { calls.push_back("save " + std::to_string(n)); },
                     .load = [this,
                              n](const SettingsSaveData&) { calls.push_back("load " + std::to_string(n)); }});
            else
                persistance.AddPart(
                    part, &owner,
                    {.save = [this, n](SaveData&) { calls.push_back("save " + std::to_string(n)); },
                     .load = [this, n](const SaveData&) { calls.push_back("load " + std::to_string(n)); },
                     .loadWithoutSave = [this, n] { calls.push_back("default " + std::to_string(n)); }});
        }
    }
    // Builds the expected log from the enum's numeric values: for "save" it is "save 0" to "save
    // 9". It describes the order in which parts are applied, not the order in kScrambled.
    static std::vector<std::string> InPartOrder(const std::string& verb) {
        std::vector<std::string> expected;
        for (size_t n = 0; n < kSavePartCount; ++n) expected.push_back(verb + " " + std::to_string(n));
        return expected;
    }

    engine::Object owner{"Owner"};
    std::vector<std::string> calls;
};

TEST_F(PersistanceManagerTest, PartsBuildAndApplyInPartOrderWhateverTheOrderTheyWereAddedIn) {
    RecordingParts parts;
    parts.AddTo(*persistance);
    SaveData save = persistance->Save(SaveType::Local);
    EXPECT_EQ(parts.calls, RecordingParts::InPartOrder("save"));
    parts.calls.clear();
    // The settings text has to parse for the two settings parts to be called at all; otherwise the
    // log would end before Sound, as in the next test.
    save.settings = SettingsSaveData{}.ToString();
    persistance->Load(&save);
    EXPECT_EQ(parts.calls, RecordingParts::InPartOrder("load"));
    parts.calls.clear();
    persistance->Load(nullptr);
    std::vector<std::string> defaults = RecordingParts::InPartOrder("default");
    // 8 and 9 are Sound and Language. They are the last two parts, so removing them leaves
    // "default 0" to "default 7".
    std::erase_if(defaults, [](const std::string& c) { return c == "default 8" || c == "default 9"; });
    EXPECT_EQ(parts.calls, defaults) << "without a save only the record's parts take defaults";
}

TEST_F(PersistanceManagerTest, SettingsThatDoNotParseSkipOnlyTheSettingsParts) {
    RecordingParts parts;
    parts.AddTo(*persistance);
    SaveData save;
    save.settings = "{\"muteS\": tru";
    persistance->Load(&save);
    std::vector<std::string> expected = RecordingParts::InPartOrder("load");
    // Sound is the first of the settings parts and its value is 8, so cutting the list to that
    // length keeps "load 0" to "load 7" and drops both settings parts.
    expected.resize(static_cast<size_t>(SavePart::Sound));
    EXPECT_EQ(parts.calls, expected);
}

TEST_F(PersistanceManagerTest, APartWhoseOwnerIsGoneIsLeftOut) {
    MakeKnownState();
    // Leaves the part registered with an owner that no longer exists. The manager has to notice
    // this on saving, where levels stays empty, and again on loading; the test's own levels
    // pointer must not be used after this line.
    engine::DestroyImmediate(levels);
    SaveData save = persistance->Save(SaveType::Local);
    EXPECT_FALSE(save.levels.has_value());
    ASSERT_TRUE(save.knives.has_value());
    EXPECT_EQ(save.knives->lastKnife, "Axe");
    persistance->Load(&save);  // must not reach the destroyed owner
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 250);
}

TEST_F(PersistanceManagerTest, AGrantGoesToTheWalletThatAddedItsPart) {
    wallet->Load("{}");
    const int before = wallet->GetCount(ResourceType::Coin);
    ResourceMap grant;
    grant.Set(ResourceType::Coin, 40);
    // Raises the event by hand, without a cloud message. The fixture hands the manager to the
    // wallet only in AddSavePart, so that call has to connect the wallet to grants as well as to
    // saves.
    persistance->ResourcesGranted.Raise(grant);
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), before + 40);
}

TEST_F(PersistanceManagerTest, IfLoadedIsOnePromiseResolvedOnce) {
    engine::Promise<> first = persistance->IfLoaded();
    int resolved = 0;
    first.Then([&] { ++resolved; });
    // Loading twice is normal, for instance at the start and again after a log-in. The second load
    // must not resolve the promise again or run its callbacks a second time.
    persistance->Load(nullptr);
    persistance->Load(nullptr);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(persistance->IfLoaded().IsResolved());
}

// The literal names are the contract with values already stored on devices: changing a constant
// would make existing saves and ids impossible to find.
TEST_F(PersistanceManagerTest, StoredKeysKeepTheirNames) {
    EXPECT_STREQ(PersistanceManager::SAVE_KEY, "Save");
    EXPECT_STREQ(PersistanceManager::PRIMARY_KEY, "PrimaryKey");
    EXPECT_STREQ(PersistanceManager::FB_ID_KEY, "FbId");
    EXPECT_STREQ(PersistanceManager::DEBUG_SOCIAL_SERVICE_KEY, "DebugSocialService");
    PersistanceManager::SetStoredValue(PersistanceManager::FB_ID_KEY, "fb-1");
    engine::Settings::Reopen();
    EXPECT_EQ(PersistanceManager::GetStoredValue("FbId"), "fb-1");
}

// The real container on a main scene of the game's managers: a save written in one run is
// loaded back by the next one.
TEST_F(PersistanceManagerTest, ContainerWiresTheSaveAndTheNextRunLoadsIt) {
    MakeKnownState();
    persistance->Save(SaveType::Local);
    // Ends the first run: the objects and the loaded assets go, while the settings store and its
    // folder stay. The fixture's pointers to components and assets are stale from here on, so the
    // test loads or adds its own.
    engine::World::Reset();
    engine::Assets::Clear();
    log.Clear();

    testing_support::ServicesScene managers;
    managers.Register(engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources"))
        .Register(engine::Assets::Load<KnivesStorage>("tuning/economy/Knives"));
    auto* loaded = managers.Add<PersistanceManager>();
    auto* levelsNext = managers.Add<LevelsManager>();
    levelsNext->levelsDataSet = {engine::Assets::Load<LevelsData>("tuning/levels/Tutorial"),
                                 engine::Assets::Load<LevelsData>("tuning/levels/Jungle")};
    managers.Add<StoreManager>();
    managers.Add<GachaManager>();
    auto* audioNext = managers.Add<AudioManager>();
    managers.Add<Tutorial>();
    managers.Wake();  // wakes the container first

    // No cloud is configured: the start loads the local save once the advertising id has come.
    ASSERT_TRUE(PumpUntil([&] { return loaded->IsLoaded(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[PersistanceManager] loading the local save"));
    auto* walletNext = engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources");
    EXPECT_EQ(walletNext->GetCount(ResourceType::Coin), 250);
    EXPECT_EQ(engine::Assets::Load<KnivesStorage>("tuning/economy/Knives")->CurrentKnifeData()->name(),
              "Axe");
    // Checks a part held by a component, next to the wallet and knives, which are assets. Both
    // kinds have to be wired before the save is applied.
    EXPECT_EQ(levelsNext->CurrentLevelsSet()->name(), "Jungle");
    EXPECT_TRUE(audioNext->MusicMuted());
    EXPECT_EQ(DIContainer::Get<KnivesStorage>()->resources.get(), walletNext);  // the asset got its wallet
}

// ---- The start and the cloud ----------------------------------------------------------------

constexpr const char* kDeviceId = "device-id-0000-aaaa";
// The id of a second account, different from the device's own. It serves for a reply with the
// wrong id and for an account reached by logging in.
constexpr const char* kAccountId = "account-id-0000-bbbb";
// giveResources is a JSON text inside a JSON string, hence the escaped quotes. A plain object in
// its place makes the message unreadable, which a later test uses.
constexpr const char* kGrant = R"({"forceLoad":%s,"giveResources":"{\"Coin\":100}"})";

std::string Message(bool forceLoad) {
    // Works on a copy and replaces the two characters of the placeholder, so Message(true) yields
    // a text beginning with {"forceLoad":true.
    std::string text = kGrant;
    return text.replace(text.find("%s"), 2, forceLoad ? "true" : "false");
}

// A cloud state whose wallet holds `coins`, made at `time` on the save clock.
std::string CloudState(int coins, double time) {
    // The text depends only on the arguments, so tests can rebuild it and compare it with what the
    // server holds to prove a state was not overwritten. The tutorial step is 3 here and 9 in
    // StoreLocalSave, which shows which of the two records was used.
    CloudSaveData cloud;
    cloud.resources = "{\n  \"Coin\": " + std::to_string(coins) + "\n}";
    cloud.tutorial = R"({"fsmTutStep":3})";
    cloud.time = time;
    cloud.version = "cloud";
    return cloud.ToString();
}

// The game's main scene run by the real container against the local cloud-save server, with the
// settings store in a fresh folder, short time-outs and an advertising id the test hands over.
class PersistanceStartTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::Set(folder);
        engine::Settings::Reopen();
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        engine::Clock::SetSource([] { return engine::DateTime(2026, 3, 1, 10); });
        // The frames stand for the device's real time: the advertising-id wait's wall clock follows them.
        engine::Time::SetWallClockSource([] { return engine::Time::realtimeSinceStartup; });
        engine::Config::Clear();
        engine::Config::Set(CloudSaveService::URL_SETTING, server.baseUrl());
        // Short limits keep the failure cases quick: a reply delayed by three seconds is given up
        // after the total of one second.
        engine::Config::Set(CloudSaveService::CONNECT_TIMEOUT_SETTING, "0.5");
        engine::Config::Set(CloudSaveService::TIMEOUT_SETTING, "1");
        engine::Assets::Clear();
        attribution.emplace();
    }
    void TearDown() override {
        // The world is cleared first, while the fake attribution and the server that its
        // components talk to still exist.
        engine::World::Reset();
        attribution.reset();
        engine::WebRequest::CancelAll();
        engine::Config::Clear();
        engine::Clock::ResetSource();
        engine::Time::SetWallClockSource(nullptr);
        engine::Assets::Clear();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
        TestWorld::TearDown();
    }

    // The main scene's managers under the container; the start routine begins at once.
    PersistanceManager* StartGame(bool listen = true) {
        testing_support::ServicesScene managers;
        managers.Register(Wallet()).Register(engine::Assets::Load<KnivesStorage>("tuning/economy/Knives"));
        auto* persistance = managers.Add<PersistanceManager>();
        auto* levels = managers.Add<LevelsManager>();
        levels->levelsDataSet = {engine::Assets::Load<LevelsData>("tuning/levels/Tutorial")};
        managers.Add<StoreManager>();
        managers.Add<GachaManager>();
        audio = managers.Add<AudioManager>();
        managers.Add<Tutorial>();
        managers.Add<ApplicationController>();
        if (listen) {
            // Subscribed before Wake, because the start routine begins there. With listen set to
            // false the event has no subscriber, which is how tests get a game where nobody can
            // choose between two saves.
            persistance->SaveResolveRequested.Subscribe(
                [this](std::shared_ptr<CloudSaveResolveActionData> question) {
                    // Keeps the question open: a test answers it later by calling one of its
                    // Resolve methods, or drops it by restarting.
                    questions.push_back(question);
                });
        }
        managers.Wake();
        return persistance;
    }
    // Quits and starts again on the same device and server.
    PersistanceManager* Restart(bool listen = true) {
        engine::World::Reset();
        engine::Assets::Clear();
        questions.clear();
        attribution.reset();
        attribution.emplace();
        return StartGame(listen);
    }

    // Assets are cached, so a repeated Load returns the same wallet the running game uses. Tests
    // can thus read live coins without keeping a pointer across a restart.
    static ResourcesStorage* Wallet() {
        return engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources");
    }
    static int Coins() { return Wallet()->GetCount(ResourceType::Coin); }
    // The coins of the record stored under "Save"; -1 without one.
    static int StoredCoins() {
        // Decodes in two steps, since the wallet is a JSON text inside the record. It reads the
        // stored record, not the live wallet, so comparing it with Coins() shows whether a change
        // has been saved yet.
        std::optional<SaveData> save =
            SaveData::FromJson(engine::Settings::GetString(PersistanceManager::SAVE_KEY));
        if (!save) return -1;
        std::optional<engine::Json> wallet = engine::JsonUtility::Parse(save->resources);
        return wallet && wallet->contains("Coin") ? (*wallet)["Coin"].get<int>() : -1;
    }
    // A local save with `coins`, music muted, at `time`.
    static void StoreLocalSave(int coins, double time) {
        SaveData save;
        save.resources = "{\"Coin\": " + std::to_string(coins) + "}";
        // Music is muted because cloud saves carry no settings: if it is still muted after a cloud
        // save was taken, that save was patched into the local one instead of replacing it.
        save.settings = SettingsSaveData{.muteS = false, .muteM = true, .lang = 0}.ToString();
        save.tutorial = R"({"fsmTutStep":9})";
        save.time = time;
        engine::Settings::SetString(PersistanceManager::SAVE_KEY, save.ToJson());
        engine::Settings::Save();
    }
    // The device knows the account; the account holds `state` and perhaps a message.
    void KnownAccount(std::string state, std::string statePatch = "") {
        // The stored key and the server account must have the same id, or the start would load a
        // different account than the one prepared here.
        engine::Settings::SetString(PersistanceManager::PRIMARY_KEY, kDeviceId);
        server.AddAccount({.id = kDeviceId, .state = std::move(state), .statePatch = std::move(statePatch)});
    }
    void GiveAdvertisingId() { attribution->DeliverAdvertisingId("idfa-1"); }
    std::vector<std::string> Endpoints() const {
        std::vector<std::string> names;
        for (const auto& form : server.forms()) names.push_back(form.endpoint);
        return names;
    }
    std::optional<testing_support::CloudSaveForm> LastForm(const std::string& endpoint) const {
        // Keeps overwriting the result, so the latest matching form wins. It is empty while none
        // has arrived, which lets tests use has_value() as a pumping condition.
        std::optional<testing_support::CloudSaveForm> found;
        for (const auto& form : server.forms())
            if (form.endpoint == endpoint) found = form;
        return found;
    }

    testing_support::CloudSaveTestServer server;
    std::optional<testing_support::FakeAttribution> attribution;
    std::vector<std::shared_ptr<CloudSaveResolveActionData>> questions;
    AudioManager* audio = nullptr;
    testing_support::TempFolder temp{"persistance-start"};
    const std::filesystem::path folder = temp.path();
    testing_support::EnvironmentGuard environment{"LC_ALL"};
};

// Describes the cloud save relative to the local one. Unreadable means the server answers properly
// but the state inside does not parse.
enum class Cloud { None, Older, Equal, Newer, Unreadable };

struct StartCase {
    const char* name;
    int localCoins;  // -1: no local save
    Cloud cloud;
    int coinsAfter;  // -1: nothing loaded, the player is asked
};

// GoogleTest finds this overload by argument lookup and uses it in failure output; without it, the
// parameter would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class PersistanceStartTableTest : public PersistanceStartTest,
                                  public ::testing::WithParamInterface<StartCase> {};

TEST_P(PersistanceStartTableTest, LoadsTheRightSaveOrAsksThePlayer) {
    const StartCase& c = GetParam();
    // Cloud times are one second to either side of this, 4999 and 5001, so the cases pin down the
    // boundary: an equal time must load the local save without a question.
    constexpr double kLocalTime = 5000;
    if (c.localCoins >= 0) StoreLocalSave(c.localCoins, kLocalTime);
    switch (c.cloud) {
        case Cloud::None:
            break;  // a new device: the server registers it
        case Cloud::Older:
            KnownAccount(CloudState(22, kLocalTime - 1));
            break;
        case Cloud::Equal:
            KnownAccount(CloudState(22, kLocalTime));
            break;
        case Cloud::Newer:
            KnownAccount(CloudState(22, kLocalTime + 1));
            break;
        case Cloud::Unreadable:
            KnownAccount(R"({"levels":)");
            break;
    }
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    // Waits for either outcome, so a wrong decision ends the wait at once and fails in the checks
    // below instead of running into the time limit.
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded() || !questions.empty(); }));

    if (c.coinsAfter < 0) {
        ASSERT_EQ(questions.size(), 1u);
        PumpFor(30ms);
        EXPECT_FALSE(persistance->IsLoaded()) << "nothing loads until the player chooses";
        EXPECT_EQ(questions[0]->cloudSave.time, kLocalTime + 1);
        EXPECT_EQ(questions[0]->localSave.time, kLocalTime);
    } else {
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(Coins(), c.coinsAfter);
    }
    EXPECT_EQ(Endpoints(), std::vector<std::string>{"load"}) << "the start sends nothing else";
    EXPECT_EQ(server.forms()[0].Value("idfa"), "idfa-1");
}

// The coin counts identify the source: 11 is the local save, 22 the cloud's and 100 the default
// wallet. When only one side has a readable save its time plays no part; when both do, only a
// strictly newer cloud save raises the question. Names must be unique and made of letters and
// digits, as GoogleTest uses them in test names.
INSTANTIATE_TEST_SUITE_P(
    DecisionTable, PersistanceStartTableTest,
    ::testing::Values(StartCase{"NothingAnywhereGivesTheDefaultWallet", -1, Cloud::None, 100},
                      StartCase{"NoCloudLoadsTheLocalSave", 11, Cloud::None, 11},
                      StartCase{"NoLocalLoadsTheCloudSave", -1, Cloud::Newer, 22},
                      StartCase{"NoLocalLoadsEvenAnOlderCloudSave", -1, Cloud::Older, 22},
                      StartCase{"CloudNewerAsksThePlayer", 11, Cloud::Newer, -1},
                      StartCase{"CloudEqualLoadsTheLocalSave", 11, Cloud::Equal, 11},
                      StartCase{"CloudOlderLoadsTheLocalSave", 11, Cloud::Older, 11},
                      StartCase{"UnreadableCloudLoadsTheLocalSave", 11, Cloud::Unreadable, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersistanceStartTest, WithoutACloudTheStartDoesNotWaitForTheAdvertisingId) {
    engine::Config::Set(CloudSaveService::URL_SETTING, "");
    StoreLocalSave(11, 1000);
    PersistanceManager* persistance = StartGame();
    // Two frames with no id delivered are enough here, because without an address there is no
    // request for the id to go into.
    Frames(2);
    EXPECT_TRUE(persistance->IsLoaded());
    EXPECT_EQ(Coins(), 11);
    attribution->DeliverAdvertisingId("idfa-2");
    EXPECT_EQ(persistance->AnalitycsId(), "idfa-2") << "kept whenever it comes";
}

TEST_F(PersistanceStartTest, NothingIsSavedOverTheStoredSaveBeforeItIsLoaded) {
    StoreLocalSave(11, 1000);
    const std::string stored = engine::Settings::GetString(PersistanceManager::SAVE_KEY);
    PersistanceManager* persistance = StartGame();  // waits for the advertising id
    Frames(2);
    ASSERT_FALSE(persistance->IsLoaded());
    // Losing focus and accepting the consent would both write the current state, which is still a
    // fresh wallet. Before the load this must be held back, or the 11 stored coins would be lost.
    persistance->OnApplicationFocus(false);
    DIContainer::Get<ApplicationController>()->AcceptConsent();
    EXPECT_EQ(engine::Settings::GetString(PersistanceManager::SAVE_KEY), stored);

    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));
    EXPECT_EQ(Coins(), 11);
    persistance->OnApplicationFocus(false);
    // The text differs because the new record is written from the running game with a new time;
    // the coin count below shows that the progress in it is the same.
    EXPECT_NE(engine::Settings::GetString(PersistanceManager::SAVE_KEY), stored) << "saved once loaded";
    EXPECT_EQ(StoredCoins(), 11);
}

TEST_F(PersistanceStartTest, ThePickedCloudSaveIsPatchedIntoTheLocalOneLoadedAndSentToTheCloud) {
    StoreLocalSave(11, 1000);
    KnownAccount(CloudState(22, 2000));
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
    engine::Promise<> loaded = persistance->IfLoaded();
    EXPECT_TRUE(loaded.IsPending());

    // Answering applies the choice before it returns: the promise, the live wallet and the stored
    // record are checked without pumping. Only the upload needs frames.
    questions[0]->ResolveUsingCloud();
    EXPECT_TRUE(loaded.IsResolved());
    EXPECT_EQ(Coins(), 22);
    EXPECT_TRUE(audio->MusicMuted()) << "the local settings stay";
    EXPECT_EQ(StoredCoins(), 22);
    // The two forms are the load from the start and the save that follows the choice.
    ASSERT_TRUE(PumpUntil([&] { return server.formCount() == 2; }));
    std::optional<CloudSaveData> sent = CloudSaveData::FromString(LastForm("save")->Value("state"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_NE(sent->resources.find("22"), std::string::npos);
    EXPECT_EQ(sent->tutorial, R"({"fsmTutStep":3})");
}

TEST_F(PersistanceStartTest, ThePickedLocalSaveIsLoadedAndSentToTheCloud) {
    StoreLocalSave(11, 1000);
    KnownAccount(CloudState(22, 2000));
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
    questions[0]->ResolveUsingLocal();
    EXPECT_TRUE(persistance->IsLoaded());
    EXPECT_EQ(Coins(), 11);
    ASSERT_TRUE(PumpUntil([&] { return server.formCount() == 2; }));
    EXPECT_NE(LastForm("save")->Value("state").find("11"), std::string::npos);
    // Also looks at the account itself, since receiving a form does not show that the state was
    // replaced.
    EXPECT_NE(server.FindAccount(kDeviceId)->state.find("11"), std::string::npos);
}

TEST_F(PersistanceStartTest, ANewerCloudSaveWithNobodyToAskKeepsTheLocalOne) {
    StoreLocalSave(11, 1000);
    KnownAccount(CloudState(22, 2000));
    PersistanceManager* persistance = StartGame(false);
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));
    EXPECT_EQ(Coins(), 11);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no one can choose"));
    PumpFor(30ms);
    // The state is compared as a whole with a rebuilt one. With nobody to ask, the device goes on
    // with its own save but must not decide for the player that the newer cloud progress can go.
    EXPECT_EQ(server.FindAccount(kDeviceId)->state, CloudState(22, 2000))
        << "the cloud save is not overwritten";
}

TEST_F(PersistanceStartTest, WithNobodyToAskTheEndOfLevelCloudSaveIsWrittenOnlyOnTheDevice) {
    StoreLocalSave(11, 1000);
    KnownAccount(CloudState(22, 2000));
    PersistanceManager* persistance = StartGame(false);
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));
    Wallet()->Add(ResourceType::Coin, 5);
    persistance->Save(SaveType::Cloud);
    // Both kinds of cloud save are tried, as either would replace the state the player has not
    // decided about. The device still records 11 + 5 = 16 coins.
    persistance->Save(SaveType::CloudResolve);
    PumpFor(50ms);
    EXPECT_EQ(StoredCoins(), 16) << "the device's save is still written";
    EXPECT_EQ(Endpoints(), std::vector<std::string>{"load"});
    EXPECT_EQ(server.FindAccount(kDeviceId)->state, CloudState(22, 2000))
        << "the other device's newer progress stays in the cloud";
}

TEST_F(PersistanceStartTest, AForcedGrantIsAppliedOnceSavedLocallyAndOnlyThenAcknowledged) {
    // The local save is newer, 5000 against 1000, so without the message it would be loaded as it
    // is. The force flag overrides that: the cloud's 22 coins are taken and the grant of 100 is
    // added, giving 122.
    StoreLocalSave(11, 5000);
    KnownAccount(CloudState(22, 1000), Message(true));
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    // Waiting for the acknowledgement makes the check of the stored coins meaningful. If the order
    // were reversed, a crash between the two steps would lose a grant the server already considers
    // delivered.
    ASSERT_TRUE(PumpUntil([&] { return LastForm("resolve").has_value(); }));

    EXPECT_TRUE(questions.empty()) << "a forced cloud save asks nothing";
    EXPECT_TRUE(persistance->IsLoaded());
    EXPECT_EQ(Coins(), 122);
    EXPECT_EQ(StoredCoins(), 122) << "the grant is on the device when the server hears of it";
    EXPECT_TRUE(audio->MusicMuted()) << "forcing patches the local save";
    testing_support::CloudSaveForm ack = *LastForm("resolve");
    EXPECT_EQ(ack.Value("state"), CloudState(22, 1000)) << "the server's state goes back unchanged";
    EXPECT_EQ(ack.Value("statePatch"), "");
    EXPECT_EQ(ack.Value("oldId"), "");
    // Waited for separately from the form, because the message is removed when the server updates
    // the account. The restart below depends on it: with the message still there, the grant would
    // be added again.
    ASSERT_TRUE(PumpUntil([&] { return server.FindAccount(kDeviceId)->statePatch.empty(); }));

    PumpFor(30ms);
    EXPECT_EQ(Coins(), 122) << "granted once";
    Restart();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return DIContainer::Get<PersistanceManager>()->IsLoaded(); }));
    EXPECT_EQ(Coins(), 122) << "the next start finds the grant in the local save and no message";
}

TEST_F(PersistanceStartTest, AForcedCloudSaveWithoutALocalOneIsLoadedWithTheGrant) {
    KnownAccount(CloudState(22, 1000), Message(true));
    StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return LastForm("resolve").has_value(); }));
    EXPECT_EQ(Coins(), 122);
    EXPECT_EQ(StoredCoins(), 122);
}

// Without the force flag a newer cloud save leads to a question, and the grant has to wait for the
// answer. Quitting at that point must leave the message on the server, so that the next start
// offers both again and pays once: 22 + 100 = 122.
TEST_F(PersistanceStartTest, QuittingAtTheResolveWindowKeepsTheGrantOnTheServer) {
    StoreLocalSave(11, 1000);
    KnownAccount(CloudState(22, 2000), Message(false));
    StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
    PumpFor(50ms);
    EXPECT_FALSE(LastForm("resolve").has_value()) << "not acknowledged before it is applied";
    EXPECT_EQ(StoredCoins(), 11);

    PersistanceManager* persistance = Restart();  // the player quit instead of choosing
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
    questions[0]->ResolveUsingCloud();
    ASSERT_TRUE(PumpUntil([&] { return LastForm("resolve").has_value(); }));
    EXPECT_TRUE(persistance->IsLoaded());
    EXPECT_EQ(Coins(), 122);
    EXPECT_EQ(StoredCoins(), 122);
    ASSERT_TRUE(PumpUntil([&] { return server.FindAccount(kDeviceId)->statePatch.empty(); }));
}

TEST_F(PersistanceStartTest, AnUnreadableMessageLogsAnErrorGrantsNothingAndIsAcknowledged) {
    StoreLocalSave(11, 5000);
    // giveResources is an object here, not a text. The whole message is then ignored, including
    // its force flag, so the newer local save wins with 11 coins. It is still acknowledged, or it
    // would come back at each start.
    KnownAccount(CloudState(22, 1000), R"({"forceLoad":true,"giveResources":{"Coin":100}})");
    StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return LastForm("resolve").has_value(); }));
    EXPECT_EQ(Coins(), 11) << "nothing forced, nothing granted";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CloudMessage]"));
}

TEST_F(PersistanceStartTest, AGrantOfTheLargestCountSaturatesTheWalletAndIsAcknowledged) {
    // Adding 2147483647 to 151 exceeds a 32-bit int. The wallet must stop at 2147483647, and the
    // acknowledgement is expected because the grant counts as applied.
    StoreLocalSave(151, 5000);
    KnownAccount(CloudState(22, 1000), R"({"forceLoad":false,"giveResources":"{\"Coin\":2147483647}"})");
    StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return LastForm("resolve").has_value(); }));
    EXPECT_EQ(Coins(), 2147483647);
    EXPECT_EQ(StoredCoins(), 2147483647) << "no wrapped, negative count is saved";
}

TEST_F(PersistanceStartTest, ARejectedGrantIsLoggedGivesNothingAndIsNotAcknowledged) {
    StoreLocalSave(11, 5000);
    // The message parses but its count is negative, so it differs from the unreadable one: nothing
    // is granted and it is not acknowledged, which leaves it on the server.
    KnownAccount(CloudState(22, 1000), R"({"forceLoad":false,"giveResources":"{\"Coin\":-100}"})");
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));
    PumpFor(50ms);
    EXPECT_EQ(Coins(), 11);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the grant is rejected"));
    EXPECT_FALSE(LastForm("resolve").has_value()) << "not acknowledged as applied";
    EXPECT_FALSE(server.FindAccount(kDeviceId)->statePatch.empty()) << "the message stays on the server";
}

struct FailingServerCase {
    const char* name;
    // nullptr and an empty text differ: nullptr keeps the address from SetUp, while an empty text
    // replaces it and so means that no cloud is configured.
    const char* url;  // nullptr: the test server
    testing_support::CloudSaveScript script;
};

void PrintTo(const FailingServerCase& c, std::ostream* os) {
    *os << c.name;
}

class PersistanceStartFailureTest : public PersistanceStartTest,
                                    public ::testing::WithParamInterface<FailingServerCase> {};

TEST_P(PersistanceStartFailureTest, LoadsTheLocalSaveWithinTheTimeOuts) {
    if (GetParam().url) engine::Config::Set(CloudSaveService::URL_SETTING, GetParam().url);
    StoreLocalSave(11, 1000);
    // The cloud save is newer on purpose. If a failed reply were taken for a usable one, the
    // player would be asked, so an empty question list shows that the start gave up on the cloud.
    KnownAccount(CloudState(22, 2000));
    server.Script("load", GetParam().script);
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "one total time-out at most";
    EXPECT_EQ(Coins(), 11);
    EXPECT_TRUE(questions.empty());
}

// Covers failures before, during and after the exchange, from a missing address to a well-formed
// reply for another account. The last one matters because its state belongs to a different player
// and must not be offered.
INSTANTIATE_TEST_SUITE_P(
    EveryFailure, PersistanceStartFailureTest,
    ::testing::Values(FailingServerCase{"NoServerAddress", "", {}},
                      FailingServerCase{"Unreachable", "http://127.0.0.1:1/", {}},
                      FailingServerCase{"Slow", nullptr, {.delay = 3000ms}},
                      FailingServerCase{"Garbage", nullptr, {.body = "<html>{"}},
                      FailingServerCase{"Http500", nullptr, {.httpStatus = 500}},
                      FailingServerCase{"DroppedConnection", nullptr, {.dropConnection = true}},
                      FailingServerCase{"ServerError", nullptr, {.status = 5, .message = "down"}},
                      FailingServerCase{"AnotherAccountsId", nullptr, {.status = 1, .id = kAccountId}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdvertisingIdCase {
    const char* name;
    float arrivesAt;  // simulated real seconds; 0: never
    const char* idfaSent;
};

void PrintTo(const AdvertisingIdCase& c, std::ostream* os) {
    *os << c.name;
}

class PersistanceAdvertisingIdTest : public PersistanceStartTest,
                                     public ::testing::WithParamInterface<AdvertisingIdCase> {};

TEST_P(PersistanceAdvertisingIdTest, TheLoadWaitsForTheIdUpToFiveSecondsOfRealTime) {
    StartGame();
    // Negative until the request has been seen, which also ends the loop. If the load is not sent
    // within six simulated seconds, the wait for a form below fails.
    double loadSentAt = -1;
    while (engine::Time::realtimeSinceStartup < 6.0 && loadSentAt < 0) {
        double before = engine::Time::realtimeSinceStartup;
        // The time condition stays true after the arrival, so the pending count is what stops the
        // id from being handed over again on later frames.
        if (GetParam().arrivesAt > 0 && before >= GetParam().arrivesAt &&
            attribution->pendingAdvertisingIdRequests())
            attribution->DeliverAdvertisingId("idfa-late");
        Frame();
        // The request shows up during the frame just run, so the time taken before that frame is
        // recorded as the moment of sending.
        if (DIContainer::Get<PersistanceManager>()->cloudSaveService->IsRequestInFlight())
            loadSentAt = before;
    }
    ASSERT_TRUE(server.WaitForForms(1, 2000ms));
    EXPECT_EQ(server.forms()[0].Value("idfa"), GetParam().idfaSent);
    // With no id the load goes out after five seconds and carries an empty idfa. The tolerance of
    // 0.1 s allows for the few frames between the id's arrival and the request.
    const double expected = GetParam().arrivesAt > 0 ? GetParam().arrivesAt : 5.0;
    EXPECT_NEAR(loadSentAt, expected, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Timing, PersistanceAdvertisingIdTest,
                         ::testing::Values(AdvertisingIdCase{"ArrivingAfterThreeSeconds", 3.0f, "idfa-late"},
                                           AdvertisingIdCase{"NeverArriving", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings screen's log-in: the local account service logs in to the configured account,
// which the server keeps under another id than the device's.
TEST_F(PersistanceStartTest, TheSavePickedAfterALogInConflictIsLoadedIntoTheGameAndResolvedUnderTheAccount) {
    StoreLocalSave(11, 1000);
    // Same coins and time as the local save, so the start loads the local one and asks nothing.
    // The question seen later can then only come from the log-in.
    KnownAccount(CloudState(11, 1000));
    server.AddAccount({.id = kAccountId, .login = "social-7", .state = CloudState(55, 500)});
    engine::Config::Set(engine::SocialLoginLocalService::ACCOUNT_SETTING, "social-7");
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));
    ASSERT_EQ(Coins(), 11);

    engine::Promise<> login = DIContainer::Get<ISocialService>()->LogIn();
    ASSERT_TRUE(PumpUntil([&] { return !login.IsPending(); }));
    ASSERT_TRUE(login.IsResolved());
    persistance->CloudLoad();  // the advertising id does not come again
    // The account's state is far older, 500 against the current save clock, and by time alone
    // would not lead to a question. It is asked because the log-in led to another account id,
    // where time cannot tell which progress the player wants.
    ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
    EXPECT_EQ(LastForm("load")->Value("login"), "social-7");
    EXPECT_EQ(LastForm("load")->Value("idfa"), "idfa-1") << "the id found at start";
    EXPECT_EQ(questions[0]->localSave.time, SaveClockNow()) << "the current state, saved first";

    questions[0]->ResolveUsingCloud();
    EXPECT_EQ(Coins(), 55) << "the running game has the chosen save";
    EXPECT_EQ(StoredCoins(), 55);
    ASSERT_TRUE(PumpUntil([&] { return LastForm("resolve").has_value(); }));
    testing_support::CloudSaveForm resolve = *LastForm("resolve");
    EXPECT_EQ(resolve.Value("id"), kAccountId);
    // The resolve form carries both ids, so the server learns which device account the chosen
    // state replaces; the manager uses the account's id from then on.
    EXPECT_EQ(resolve.Value("oldId"), kDeviceId);
    EXPECT_NE(resolve.Value("state").find("55"), std::string::npos);
    EXPECT_EQ(persistance->CloudUserId(), kAccountId);
    EXPECT_EQ(engine::Settings::GetString(FacebookSocialService::ID_SAVE_KEY), "social-7");
}

// The start asks, then a log-in while the window is open asks again: one answer for both.
TEST_F(PersistanceStartTest, OfTwoOpenQuestionsOnlyTheFirstAnswerApplies) {
    StoreLocalSave(11, 1000);
    KnownAccount(CloudState(22, 2000));
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
    // The first question is still open, and loading again raises a second one about the same pair
    // of saves.
    persistance->CloudLoad();
    ASSERT_TRUE(PumpUntil([&] { return questions.size() == 2; }));
    EXPECT_TRUE(persistance->IsSaveChoicePending());

    // The newer question is answered first, with the cloud, and the older one then with the local
    // save. Applying both would put the wallet back from 22 to 11 and send a second save.
    questions[1]->ResolveUsingCloud();
    EXPECT_FALSE(persistance->IsSaveChoicePending());
    EXPECT_EQ(Coins(), 22);
    questions[0]->ResolveUsingLocal();
    EXPECT_EQ(Coins(), 22) << "the second window's answer is not applied";
    EXPECT_EQ(StoredCoins(), 22);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "already chosen"));
    ASSERT_TRUE(PumpUntil([&] { return LastForm("save").has_value(); }));
    PumpFor(30ms);
    // Kept in a local variable because begin() and end() must come from the same vector, and
    // Endpoints() builds a new one at each call.
    const std::vector<std::string> endpoints = Endpoints();
    EXPECT_EQ(std::count(endpoints.begin(), endpoints.end(), "save"), 1) << "sent once";
    EXPECT_NE(server.FindAccount(kDeviceId)->state.find("22"), std::string::npos);
}

TEST_F(PersistanceStartTest, ACloudLoadWhileOneRunsIsIgnoredAndTheNextOneGoes) {
    StoreLocalSave(11, 5000);
    KnownAccount(CloudState(22, 1000));
    PersistanceManager* persistance = StartGame();
    GiveAdvertisingId();
    ASSERT_TRUE(PumpUntil([&] { return persistance->IsLoaded(); }));

    persistance->CloudLoad();
    // Runs while the first load has not finished, so it is dropped, not queued. The count goes
    // from the start's one form to two and must stay there through the real and simulated waits
    // below.
    persistance->CloudLoad();  // a double-tapped log-in
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "already running"));
    ASSERT_TRUE(PumpUntil([&] { return server.formCount() == 2; }));
    PumpFor(100ms);
    Frames(400);  // past any second wait for the advertising id
    PumpFor(50ms);
    EXPECT_EQ(server.formCount(), 2u);

    // Shows that the running state is cleared when a load ends. If it stayed set, later log-ins
    // could not fetch the account's save until the game was restarted.
    persistance->CloudLoad();
    ASSERT_TRUE(PumpUntil([&] { return server.formCount() == 3; })) << "the guard ends with the load";
    EXPECT_TRUE(questions.empty());
}

}  // namespace
