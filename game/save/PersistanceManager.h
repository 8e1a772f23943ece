#pragma once
// Builds the save record from the services that own the state, writes it under "Save" in the
// stored settings, reads it back at start and hands each service its part. The services above
// the save add their parts (AddPart); the ones below it are injected. At start, and again
// after a social log-in, it asks the cloud-save server for the player's state and loads the local
// save, the cloud one, or the one the player picks when the cloud's is newer.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Error.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/progression/data/ResourceMap.h"
#include "game/save/CloudMessage.h"
#include "game/save/CloudSaveResolveActionData.h"
#include "game/save/CloudSaveResponseData.h"
#include "game/save/CloudSaveService.h"
#include "game/save/SaveData.h"
#include "game/save/SavePart.h"
#include "game/save/SaveType.h"

class LocalizationManager;
class GameStatistics;
class ApplicationController;
class ISocialService;

class PersistanceManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    static constexpr const char* SAVE_KEY = "Save";
    static constexpr const char* PRIMARY_KEY = "PrimaryKey";
    static constexpr const char* FB_ID_KEY = "FbId";
    static constexpr const char* DEBUG_SOCIAL_SERVICE_KEY = "DebugSocialService";
    // Where a "Save" that does not parse is kept for inspection.
    static constexpr const char* DAMAGED_SAVE_KEY = "Save.damaged";
    // Real seconds the start waits for the advertising id before asking the cloud without it.
    static constexpr double ADVERTISING_ID_WAIT = 5.0;

    // The player must choose between the device's save and the newer cloud one; the
    // user interface opens the save-resolve window for it.
    engine::Event<std::shared_ptr<CloudSaveResolveActionData>> SaveResolveRequested;
    // The server granted resources: they go to the wallet before the grant is saved and acknowledged.
    engine::Event<const ResourceMap&> ResourcesGranted;

    // What the owner of a part does with it.
    template <class Record>
    struct PartHandlers {
        std::function<void(Record&)> save;        // writes the part into a record being built
        std::function<void(const Record&)> load;  // takes it from a loaded record
        std::function<void()> loadWithoutSave;    // the start without any save; may be empty
    };
    // Where the start and the log-in ask for the advertising id; nothing when no one can answer.
    using AdvertisingIdSource = std::function<std::optional<engine::Promise<std::string>>()>;

    // Below the save: the device language, and the parts of the statistics, the consent and the language.
    engine::Ref<LocalizationManager> localization;
    engine::Ref<GameStatistics> gameStatistics;
    engine::Ref<ApplicationController> applicationController;
    engine::Ref<ISocialService> socialService;
    // Created at set-up; null before it.
    std::unique_ptr<CloudSaveService> cloudSaveService;

    PersistanceManager();

    // `owner` builds and applies `part` of the record from now on, while it lives, in place of
    // any earlier owner. AddSettingsPart: a part of the settings text.
    void AddPart(SavePart part, engine::Object* owner, PartHandlers<SaveData> handlers);
    void AddSettingsPart(SavePart part, engine::Object* owner, PartHandlers<SettingsSaveData> handlers);
    // The analytics service names itself here when the game is linked.
    static void SetAdvertisingIdSource(AdvertisingIdSource source);

    // Builds, writes and flushes the record; Cloud and CloudResolve also send it, unless a newer
    // cloud save waits for the player to pick one.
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
    // The load after a social log-in: takes a missing local save or a newer cloud save, and
    // settles an account that belongs to another cloud id. Ignored while an earlier one runs.
    void CloudLoad();
    // The player has been asked to pick a save and has not answered (or nobody could ask).
    bool IsSaveChoicePending() const { return saveChoicePending; }

    // A stored settings value of the keys above; every write is flushed to the device at once.
    static std::string GetStoredValue(std::string_view key);
    static void SetStoredValue(std::string_view key, std::string_view value);

    // The record under "Save"; nothing when absent. A record that does not parse is moved to
    // DAMAGED_SAVE_KEY with an error in the log, and reads as absent.
    std::optional<SaveData> GetLocalSaveData();

    void OnApplicationFocus(bool hasFocus) override;
    // Creates the cloud client, injects, saves locally on every consent change and starts loading.
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<PersistanceManager>& t);

private:
    struct AdvertisingIdRequest;
    struct Part {
        engine::Ref<engine::Object> owner;  // none: nobody owns the part
        PartHandlers<SaveData> record;
        PartHandlers<SettingsSaveData> settings;
    };

    void SendToCloud(SaveType saveType, const SaveData& save);
    void SaveLocallyIfLoaded();
    void BuildRecord(SaveData& save) const;
    void ApplyRecord(const SaveData& save);
    void ApplyWithoutSave();
    void AddOwnParts();
    Part& PartOf(SavePart part) { return parts[static_cast<size_t>(part)]; }
    static void KeepDamagedSaveAside(const std::string& text, const std::string& error);

    void LoadLocal(const std::optional<SaveData>& local);
    engine::Routine StartUpRoutine();
    engine::Routine CloudLoadRoutine();
    // Asks for the advertising id; `keep` stores it as analitycsId whenever it arrives.
    std::shared_ptr<AdvertisingIdRequest> RequestAdvertisingId(bool keep);
    static engine::Routine WaitForAdvertisingId(std::shared_ptr<AdvertisingIdRequest> request);
    std::string SocialUserId() const;

    void ResolveCloudLoad(const CloudSaveResponseData& reply, bool forceResolveRequest, bool loadLocal);
    void ForceLoadCloudSave(const CloudSaveResponseData& reply);
    void AskWhichSave(SaveData local, CloudSaveData cloud, bool loadLocal);
    // Raises the question; while one is unanswered every further question shares its answer,
    // so of two windows only the first answer applies.
    void RaiseSaveQuestion(SaveData local, CloudSaveData cloud, std::function<void(const SaveData&)> apply);
    void HandleLogInRejection(const engine::Error& error);
    void LoadChosenAfterLogIn(const SaveData& chosen, const engine::Error& question);
    void GiveResources(const CloudMessage& message);

    bool doNotSaveOnQuit = false;
    // The cloud's save is newer and the player has not picked one: nothing goes to the cloud.
    bool saveChoicePending = false;
    // Set once the pending choice is answered; shared by every question raised while it waits.
    std::shared_ptr<bool> choiceAnswered;
    bool cloudLoadRunning = false;
    std::optional<engine::Promise<>> loadPromise;
    std::string analitycsId;
    // In SavePart order.
    std::array<Part, kSavePartCount> parts;
};
