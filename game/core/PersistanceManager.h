#pragma once
// Builds the save record from the services that own the state, writes it under "Save" in the
// stored settings, reads it back at start and hands each service its part.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/core/SaveData.h"
#include "game/core/SaveType.h"

class ResourcesStorage;
class AudioManager;
class LocalizationManager;
class LevelsManager;
class KnivesStorage;
class GameStatistics;
class ApplicationController;
class StoreManager;
class GachaManager;
class Tutorial;
class ISocialService;
class AnalyticsProvider;

// What the save needs of the cloud-save client. Sending is not waited for: the client logs
// the outcome.
class ICloudSaveService {
public:
    virtual ~ICloudSaveService() = default;
    virtual std::string PrimaryId() const = 0;
    virtual void SaveInCloud(std::string_view cloudSaveJson) = 0;
    // A "resolve" request with no new id.
    virtual void ResolveCloudSave(std::string_view cloudSaveJson) = 0;
};

class PersistanceManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    static constexpr const char* SAVE_KEY = "Save";
    static constexpr const char* PRIMARY_KEY = "PrimaryKey";
    static constexpr const char* FB_ID_KEY = "FbId";
    static constexpr const char* DEBUG_SOCIAL_SERVICE_KEY = "DebugSocialService";
    // Where a "Save" that does not parse is kept for inspection.
    static constexpr const char* DAMAGED_SAVE_KEY = "Save.damaged";

    engine::Ref<ResourcesStorage> resources;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<LocalizationManager> localization;
    engine::Ref<LevelsManager> levels;
    engine::Ref<KnivesStorage> knives;
    engine::Ref<GameStatistics> gameStatistics;
    engine::Ref<ApplicationController> applicationController;
    engine::Ref<StoreManager> storeManager;
    engine::Ref<GachaManager> gachaManager;
    engine::Ref<Tutorial> tutorial;
    engine::Ref<ISocialService> socialService;
    engine::Ref<AnalyticsProvider> analytics;
    // Created at set-up by the cloud synchronisation; null while there is no cloud.
    std::shared_ptr<ICloudSaveService> cloudSaveService;

    // Builds, writes and flushes the record; Cloud and CloudResolve also send it.
    SaveData Save(SaveType saveType);
    // Applies a record (or, with nothing, the wallet's defaults); the first call resolves IfLoaded.
    void Load(const SaveData* saveData);
    // Clears every stored setting, flushes and quits; nothing is saved on the way out.
    void DeleteSave();

    engine::Promise<> IfLoaded();
    bool IsLoaded() const;
    std::string CloudUserId() const;
    const std::string& AnalitycsId() const { return analitycsId; }
    void SetAnalitycsId(std::string id) { analitycsId = std::move(id); }

    // Loads the local save, or the wallet's defaults without one: the start when there is no cloud.
    void LoadLocalSave();

    // A stored settings value of the keys above; every write is flushed to the device at once.
    static std::string GetStoredValue(std::string_view key);
    static void SetStoredValue(std::string_view key, std::string_view value);

    // The record under "Save"; nothing when absent. A record that does not parse is moved to
    // DAMAGED_SAVE_KEY with an error in the log, and reads as absent.
    std::optional<SaveData> GetLocalSaveData();

    void OnApplicationFocus(bool hasFocus) override;
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<PersistanceManager>& t);

private:
    void SendToCloud(SaveType saveType, const SaveData& save);
    void ApplyRecord(const SaveData& save);
    void ApplySettings(const std::string& settingsJson);
    SettingsSaveData CurrentSettings() const;
    static void KeepDamagedSaveAside(const std::string& text, const std::string& error);

    bool doNotSaveOnQuit = false;
    std::optional<engine::Promise<>> loadPromise;
    std::string analitycsId;
};
