/*
 * Gathers the state of the injected services into one JSON record in the stored settings, and
 * spreads such a record back over the same services. Once the container is set up, the services
 * are injected, the local record is read and Load applies it, which also resolves the promise that
 * IfLoaded hands out. After that, losing focus or a change of consent writes a new record, and a
 * save of a cloud type is passed on to the cloud client as well. A service that is null is
 * skipped, and its part of the record keeps its default.
 */
#include "game/core/PersistanceManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Settings.h"
#include "game/audio/AudioManager.h"
#include "game/core/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/core/GameStatistics.h"
#include "game/core/ISocialService.h"
#include "game/core/LocalizationManager.h"
#include "game/flow/Tutorial.h"
#include "game/progression/economy/GachaManager.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/economy/StoreManager.h"
#include "game/services/AnalyticsProvider.h"

REFLECT_TYPE(PersistanceManager);

void PersistanceManager::Reflect(engine::TypeBuilder<PersistanceManager>& t) {
    t.Base<engine::Behaviour>()
        .Interface<IDIContainerCallbackReceiver>()
        .Inject("resources", &PersistanceManager::resources)
        .Inject("audioManager", &PersistanceManager::audioManager)
        .Inject("localization", &PersistanceManager::localization)
        .Inject("levels", &PersistanceManager::levels)
        .Inject("knives", &PersistanceManager::knives)
        .Inject("gameStatistics", &PersistanceManager::gameStatistics)
        .Inject("applicationController", &PersistanceManager::applicationController)
        .Inject("storeManager", &PersistanceManager::storeManager)
        .Inject("gachaManager", &PersistanceManager::gachaManager)
        .Inject("tutorial", &PersistanceManager::tutorial)
        .Inject("socialService", &PersistanceManager::socialService)
        .Inject("analytics", &PersistanceManager::analytics);
}

std::string PersistanceManager::GetStoredValue(std::string_view key) { return engine::Settings::GetString(key); }

void PersistanceManager::SetStoredValue(std::string_view key, std::string_view value) {
    engine::Settings::SetString(key, value);
    engine::Settings::Save();
}

SettingsSaveData PersistanceManager::CurrentSettings() const {
    SettingsSaveData s;
    if (audioManager) {
        s.muteM = audioManager->MusicMuted();
        s.muteS = audioManager->SoundMuted();
    }
    // The language is stored as its enum number and ApplySettings casts it back, so renumbering
    // the enum would change the language of existing saves.
    if (localization) s.lang = static_cast<int32_t>(localization->CurrentLanguage());
    return s;
}

SaveData PersistanceManager::Save(SaveType saveType) {
    SettingsSaveData settings = CurrentSettings();
    SaveData save;
    if (resources) save.resources = resources->Save();
    if (levels) save.levels = levels->Save();
    if (knives) save.knives = knives->Save();
    if (storeManager) save.store = storeManager->Save();
    if (gachaManager) save.gacha = gachaManager->Save();
    if (tutorial) save.tutorial = tutorial->Save();
    // The settings go in as a text of their own inside the record, so they can fail to parse in
    // ApplySettings while the rest of the save still loads.
    save.settings = settings.ToString();
    save.time = SaveClockNow();
    save.version = ApplicationController::Version();
    if (applicationController) save.applicationController = applicationController->Save();
    if (gameStatistics) save.stats = gameStatistics->Save();

    // Written to the device before the cloud is involved, so the local record does not depend on
    // the cloud call. It replaces the previous record whole; nothing is merged.
    SetStoredValue(SAVE_KEY, save.ToJson());
    SendToCloud(saveType, save);
    return save;
}

void PersistanceManager::SendToCloud(SaveType saveType, const SaveData& save) {
    // Without a cloud client the cloud types end here too, leaving just the local write.
    if (saveType == SaveType::Local || !cloudSaveService) return;
    std::string cloudJson = CloudSaveData(&save).ToString();
    if (saveType == SaveType::CloudResolve) cloudSaveService->ResolveCloudSave(cloudJson);
    else cloudSaveService->SaveInCloud(cloudJson);
}

void PersistanceManager::Load(const SaveData* saveData) {
    // Has to come before the record is applied: run afterwards, it would overwrite the language
    // the player had saved.
    if (localization) localization->SetSystemLanguage();
    // Without a record only the wallet is told to set defaults; the other services get no call and
    // keep the state they were built with.
    if (saveData) ApplyRecord(*saveData);
    else if (resources) resources->LoadDefault();
    // Resolved after the services have received their state, so code waiting on IfLoaded finds it
    // in place. A repeated Load sees that the promise is no longer pending and leaves it alone.
    engine::Promise<> loaded = IfLoaded();
    if (loaded.IsPending()) loaded.Resolve();
}

// A part missing from the record reaches its service as null instead of being skipped, so the Load
// methods that take a pointer are called in either case.
void PersistanceManager::ApplyRecord(const SaveData& save) {
    if (resources) resources->Load(save.resources);
    if (levels) levels->Load(save.levels ? &*save.levels : nullptr);
    if (knives) knives->Load(save.knives ? &*save.knives : nullptr);
    if (gameStatistics) gameStatistics->Load(save.stats);
    if (storeManager) storeManager->Load(save.store ? &*save.store : nullptr);
    if (gachaManager) gachaManager->Load(save.gacha ? &*save.gacha : nullptr);
    if (applicationController)
        applicationController->Load(save.applicationController ? &*save.applicationController : nullptr);
    if (tutorial) tutorial->Load(save.tutorial);
    ApplySettings(save.settings);
}

void PersistanceManager::ApplySettings(const std::string& settingsJson) {
    std::optional<SettingsSaveData> settings = SettingsSaveData::FromString(settingsJson);
    if (!settings) return;  // the device language set first stays
    if (audioManager) {
        audioManager->SetMusicMuted(settings->muteM);
        audioManager->SetSoundMuted(settings->muteS);
    }
    if (localization) localization->SetCurrentLanguage(static_cast<LocalizationLanguageKey>(settings->lang));
}

std::optional<SaveData> PersistanceManager::GetLocalSaveData() {
    // A missing key is the normal first start. Returning before the parse keeps it from being
    // treated as a damaged save.
    if (!engine::Settings::HasKey(SAVE_KEY)) return std::nullopt;
    std::string text = engine::Settings::GetString(SAVE_KEY);
    std::string error;
    std::optional<SaveData> save = SaveData::FromJson(text, &error);
    if (!save) KeepDamagedSaveAside(text, error);
    return save;
}

// The text is copied to its new key before the old key goes, and one flush covers both changes.
// The next Save then writes a new record without touching the copy, but a later damaged save
// replaces it.
void PersistanceManager::KeepDamagedSaveAside(const std::string& text, const std::string& error) {
    engine::Settings::SetString(DAMAGED_SAVE_KEY, text);
    engine::Settings::DeleteKey(SAVE_KEY);
    engine::Settings::Save();
    engine::Log::Error(std::string("[PersistanceManager] the local save does not parse (") + error +
                       "); it is kept under \"" + DAMAGED_SAVE_KEY + "\" and the game starts without a save");
}

void PersistanceManager::DeleteSave() {
    engine::Settings::DeleteAll();
    engine::Settings::Save();
    // Set before quitting, because a loss of focus on the way out would otherwise write the
    // current state back as a new save.
    doNotSaveOnQuit = true;
    ApplicationController::Quit();
}

engine::Promise<> PersistanceManager::IfLoaded() {
    // Whoever comes first, a waiter or Load, creates the promise, so callers may ask before or
    // after loading.
    if (!loadPromise) loadPromise.emplace();
    return *loadPromise;
}

// No promise yet means that nothing has been loaded, so this reads as false.
bool PersistanceManager::IsLoaded() const { return loadPromise && loadPromise->IsResolved(); }

std::string PersistanceManager::CloudUserId() const { return cloudSaveService ? cloudSaveService->PrimaryId() : ""; }

void PersistanceManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !doNotSaveOnQuit) Save(SaveType::Local);
}

void PersistanceManager::DIContainerSetupDone() {
    // Comes first, since the subscription and the load below work on the injected references and
    // would skip them while null.
    DIContainer::InjectProperties(this);
    if (applicationController)
        applicationController->ConsentAgreementChanged.Subscribe(this, [this](bool) { Save(SaveType::Local); });
    LoadLocalSave();
}

void PersistanceManager::LoadLocalSave() {
    std::optional<SaveData> local = GetLocalSaveData();
    if (local)
        engine::Log::Info("[PersistanceManager] loading the local save of version " + local->version + ", saved at " +
                          std::to_string(static_cast<long long>(local->time)));
    else
        engine::Log::Info("[PersistanceManager] no local save: starting with the default wallet");
    // The record lives in this call's frame, so a service must copy whatever it wants to keep from
    // it.
    Load(local ? &*local : nullptr);
}
