/*
 * Checks that the game's progress survives a trip through the settings store: services are put
 * into a known state, Save collects them into one JSON text, and Load hands the parts back. The
 * fixture wires the services to the persistence manager by hand, while the last test lets the real
 * container do it. Settings, assets, clock, locale and quit flag are process-wide, so SetUp
 * replaces them and TearDown puts them back. Other tests cover missing, partial and damaged saves,
 * cloud copies, focus loss and the load promise.
 */
#include "game/core/PersistanceManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/audio/AudioManager.h"
#include "game/core/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/core/GameStatistics.h"
#include "game/core/LocalizationManager.h"
#include "game/flow/Tutorial.h"
#include "game/progression/economy/GachaManager.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/economy/StoreManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Records what the save sends to the cloud.
class RecordingCloud : public ICloudSaveService {
public:
    std::string PrimaryId() const override { return "player-7"; }
    void SaveInCloud(std::string_view json) override { saves.emplace_back(json); }
    void ResolveCloudSave(std::string_view json) override { resolves.emplace_back(json); }
    std::vector<std::string> saves, resolves;
};

// The main scene's services wired to the persistence manager, on the game's own tuning assets,
// with the settings store in a fresh folder, an English device and a fixed clock.
class PersistanceManagerTest : public testing_support::TestWorld {
protected:
    // The order matters: the data folder is set before the settings reopen, so they read the fresh
    // folder, and the assets are cleared before the first load, so no test sees values another one
    // changed on a shared asset.
    void SetUp() override {
        TestWorld::SetUp();
        // The test's name in the path keeps tests that run side by side apart, and remove_all
        // below drops what an interrupted run may have left there.
        folder = std::filesystem::temp_directory_path() /
                 ("persistance-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
        engine::Settings::Reopen();
        if (const char* old = std::getenv("LC_ALL")) oldLocale = old;
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        engine::Clock::SetSource([] { return engine::DateTime::FromTicks(kNowTicks); });
        engine::Assets::Clear();
        engine::Application::quitRequested = false;

        auto* go = engine::GameObject::Create("Main");
        audio = go->AddComponent<AudioManager>();
        localization = go->AddComponent<LocalizationManager>();
        localization->languages = {{LocalizationLanguageKey::English, {}}, {LocalizationLanguageKey::Russian, {}}};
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
        knives->resources = wallet;

        persistance = go->AddComponent<PersistanceManager>();
        persistance->resources = wallet;
        persistance->audioManager = audio;
        persistance->localization = localization;
        persistance->levels = levels;
        persistance->knives = knives;
        persistance->gameStatistics = &statistics;
        persistance->applicationController = application;
        persistance->storeManager = store;
        persistance->gachaManager = gacha;
        persistance->tutorial = tutorial;
    }
    // Changed assets and a quit flag set by DeleteSave would otherwise leak into the next test of
    // this process.
    void TearDown() override {
        if (oldLocale) ::setenv("LC_ALL", oldLocale->c_str(), 1);
        else ::unsetenv("LC_ALL");
        engine::Settings::Reopen();
        engine::DataFolder::Reset();
        engine::Clock::ResetSource();
        engine::Assets::Clear();
        engine::Application::quitRequested = false;
        std::filesystem::remove_all(folder);
        TestWorld::TearDown();
    }

    // Coins and gems, the Axe at level 2 chosen, the first tutorial level done in the Jungle set,
    // music muted, Russian, consent given, tutorial step 7, the free coins used.
    void MakeKnownState() {
        // Starting from an empty object leaves just the two amounts set below in the wallet, so
        // the saved text lists Coin and Gem and no default entry.
        wallet->Load("{}");
        wallet->Set(ResourceType::Coin, 250);
        wallet->Set(ResourceType::Gem, 4);
        KnifeData* axe = knives->FindKnifeData("Axe");
        axe->SetUnlocked(true);
        axe->SetLevel(2);
        axe->SetViewed(true);
        knives->SetCurrentKnifeData(axe);
        levels->levelsDataSet[0]->data[0].isCompleted = true;
        levels->SetCurrentLevelsSet(levels->levelsDataSet[1]);
        audio->SetMusicMuted(true);
        localization->SetCurrentLanguage(LocalizationLanguageKey::Russian);
        ApplicationSaveData consent{true, 638400000000000000};
        application->Load(&consent);
        tutorial->SetTutorialSaveState(7);
        // A quarter second is exact in binary while the 0.1 below is not, so together they show
        // that times keep their fraction and are written without rounding digits.
        store->rechargablePurchases[0]->lastUseTime = 63840000000.25;
        gacha->storeGacha[0]->lastUseTime = 0.1;
    }

    static std::string StoredSave() { return engine::Settings::GetString(PersistanceManager::SAVE_KEY); }

    // 2026-03-01 10:00:00.5 UTC.
    static constexpr int64_t kNowTicks = 639'079'560'005'000'000;

    std::filesystem::path folder;
    std::optional<std::string> oldLocale;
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

// Compares the save character by character, so a renamed field, a changed order or another number
// format fails here before it can make older saves unreadable. Resources, settings, tutorial and
// stats are JSON texts inside strings, hence the escaped quotes, and a level is listed once it is
// completed.
TEST_F(PersistanceManagerTest, SaveOfAKnownStateWritesTheKnownText) {
    MakeKnownState();
    persistance->Save(SaveType::Local);
    // The time counts seconds from the start of 2020: kNowTicks is 63,907,956,000.5 s after year
    // one, 2020 began at 63,713,433,600 s, and the difference is written as 194522400.0, without
    // the half second. CardGacha does not appear although the manager holds it.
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

// Reopen drops the settings held in memory, so the second read succeeds just when Save itself has
// brought them to the file. The returned SaveData is the same record that was stored.
TEST_F(PersistanceManagerTest, SaveIsOnTheDeviceAtOnce) {
    MakeKnownState();
    SaveData written = persistance->Save(SaveType::Local);
    engine::Settings::Reopen();  // reads the file again
    EXPECT_EQ(StoredSave(), written.ToJson());
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json"));
}

// Saves, resets services to other values, then loads, so a reset value that reads right again came
// from the record. Reading and applying are separate steps: GetLocalSaveData parses the stored
// text, and Load gives the services their parts.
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

// Without a save the wallet falls back to 100 coins and 5 gems and the language to the device's,
// while knives and tutorial keep what they hold. The promise taken beforehand resolves too, so
// code that waits for loading is not stuck on a first start.
TEST_F(PersistanceManagerTest, NoSaveAtAllGivesDefaultsAndStillResolves) {
    MakeKnownState();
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

// Missing settings reset the language but not the sound: Russian turns into the device's English,
// and the muted music stays muted. The resources text is present, so the wallet takes its 3 coins
// in place of the defaults.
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

// The settings are a JSON text of their own inside the record, so this cut-off value spoils that
// part alone. The language goes to the device's as if settings were absent, and tutorial step 4 is
// still applied.
TEST_F(PersistanceManagerTest, SettingsThatDoNotParseAreIgnoredAndTheRestApplies) {
    SaveData save;
    save.settings = "{\"muteS\": tru";
    save.tutorial = R"({"fsmTutStep":4})";
    persistance->Load(&save);
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::English);
    EXPECT_EQ(tutorial->TutorialSaveState(), 4);
}

// Cloud data has no application part, so a record made from it carries no consent. Load must then
// leave the accepted consent as it is, or restoring from the cloud would withdraw it.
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
    const std::string damaged = R"({"levels":{"currentLevelsSet":"Jungle")";
    engine::Settings::SetString(PersistanceManager::SAVE_KEY, damaged);
    // The damaged text moves to its own key and the normal key is removed, then loading goes on as
    // if there were no save: 100 default coins and a loaded state.
    persistance->LoadLocalSave();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PersistanceManager] the local save does not parse"));
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));
    EXPECT_EQ(engine::Settings::GetString(PersistanceManager::DAMAGED_SAVE_KEY), damaged);
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 100);
    EXPECT_TRUE(persistance->IsLoaded());

    persistance->Save(SaveType::Local);  // the next save does not overwrite the kept copy
    EXPECT_EQ(engine::Settings::GetString(PersistanceManager::DAMAGED_SAVE_KEY), damaged);
    EXPECT_TRUE(persistance->GetLocalSaveData().has_value());
}

// Losing focus writes a local save and gaining it does not. After DeleteSave the write is held
// back, because a focus loss while quitting would otherwise put the deleted progress straight
// back.
TEST_F(PersistanceManagerTest, FocusLossSavesLocallyUnlessTheSaveWasDeleted) {
    persistance->OnApplicationFocus(true);
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));
    persistance->OnApplicationFocus(false);
    EXPECT_TRUE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));

    PersistanceManager::SetStoredValue(PersistanceManager::PRIMARY_KEY, "player-7");
    persistance->DeleteSave();
    EXPECT_TRUE(engine::Application::quitRequested);
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::PRIMARY_KEY));
    persistance->OnApplicationFocus(false);
    EXPECT_FALSE(engine::Settings::HasKey(PersistanceManager::SAVE_KEY));
}

// Local stays on the device, Cloud reaches SaveInCloud and CloudResolve reaches ResolveCloudSave,
// so three saves give one entry in each list. The payload is the CloudSaveData form of the record.
// Both payloads match because neither the state nor the fixed clock changes between the calls.
TEST_F(PersistanceManagerTest, CloudSavesSendTheCloudSubset) {
    EXPECT_EQ(persistance->CloudUserId(), "");
    persistance->Save(SaveType::Cloud);  // no cloud client: only the device
    auto cloud = std::make_shared<RecordingCloud>();
    persistance->cloudSaveService = cloud;
    MakeKnownState();
    SaveData local = persistance->Save(SaveType::Local);
    SaveData sent = persistance->Save(SaveType::Cloud);
    persistance->Save(SaveType::CloudResolve);
    EXPECT_TRUE(cloud->resolves.size() == 1 && cloud->saves.size() == 1);
    EXPECT_EQ(cloud->saves[0], CloudSaveData(&sent).ToString());
    EXPECT_EQ(cloud->resolves[0], cloud->saves[0]);
    EXPECT_EQ(persistance->CloudUserId(), "player-7");
}

// Load(nullptr) means there is no save and still settles the promise. A second load must not run
// the waiting code again, so the counter stays at 1, and asking after loading gives a promise that
// is already resolved.
TEST_F(PersistanceManagerTest, IfLoadedIsOnePromiseResolvedOnce) {
    engine::Promise<> first = persistance->IfLoaded();
    int resolved = 0;
    first.Then([&] { ++resolved; });
    persistance->Load(nullptr);
    persistance->Load(nullptr);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(persistance->IfLoaded().IsResolved());
}

// The constants name entries in the stored settings, so changing one would put values saved under
// the old name out of reach. The read after Reopen uses the literal FbId to tie the name to the
// file.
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
    // Resets the world and the assets so that the settings store is what carries state into the
    // second half. The fixture's pointers belong to the first run, which is why the checks below
    // use newly obtained ones.
    engine::World::Reset();
    engine::Assets::Clear();
    log.Clear();

    auto* go = engine::GameObject::Create("Managers");
    // An inactive object delays waking, so every component is in place before the container fills
    // in their references.
    go->SetActive(false);
    auto* container = go->AddComponent<DIContainer>();
    container->registeredScriptableObjects = {engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources"),
                                              engine::Assets::Load<KnivesStorage>("tuning/economy/Knives")};
    auto* loaded = go->AddComponent<PersistanceManager>();
    auto* levelsNext = go->AddComponent<LevelsManager>();
    levelsNext->levelsDataSet = {engine::Assets::Load<LevelsData>("tuning/levels/Tutorial"),
                                 engine::Assets::Load<LevelsData>("tuning/levels/Jungle")};
    go->AddComponent<StoreManager>();
    go->AddComponent<GachaManager>();
    auto* audioNext = go->AddComponent<AudioManager>();
    go->AddComponent<Tutorial>();
    go->SetActive(true);  // wakes the container first

    // The test does not call LoadLocalSave here: waking the scene is what makes the manager load.
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[PersistanceManager] loading the local save"));
    auto* walletNext = engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources");
    EXPECT_EQ(walletNext->GetCount(ResourceType::Coin), 250);
    EXPECT_EQ(engine::Assets::Load<KnivesStorage>("tuning/economy/Knives")->CurrentKnifeData()->name(), "Axe");
    EXPECT_EQ(levelsNext->CurrentLevelsSet()->name(), "Jungle");
    EXPECT_TRUE(audioNext->MusicMuted());
    EXPECT_EQ(DIContainer::Get<KnivesStorage>()->resources.get(), walletNext);  // the asset got its wallet
}

}  // namespace
