/*
 * Gathers the game's state into one record, stores it in the settings, applies it again, and
 * settles which save wins when the cloud holds one too. Owners register handlers per SavePart;
 * Save runs their save side, Load their load side, after which the IfLoaded promise is resolved.
 * Once the container is set up, StartUpRoutine downloads the cloud's reply and loads, patches or
 * asks; CloudLoad does a similar round later in a running game. A question goes out through
 * SaveResolveRequested, and while saveChoicePending is set nothing is sent by SendToCloud.
 */
#include "game/save/PersistanceManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "game/app/ApplicationController.h"
#include "game/app/GameStatistics.h"
#include "game/core/DIContainer.h"
#include "game/localization/LocalizationManager.h"
#include "game/save/AbstractResolvableException.h"
#include "game/social/ISocialService.h"

REFLECT_TYPE(PersistanceManager);
DI_SERVICE(PersistanceManager);

void PersistanceManager::Reflect(engine::TypeBuilder<PersistanceManager>& t) {
    t.Base<engine::Behaviour>()
        .Interface<IDIContainerCallbackReceiver>()
        .Inject("localization", &PersistanceManager::localization)
        .Inject("gameStatistics", &PersistanceManager::gameStatistics)
        .Inject("applicationController", &PersistanceManager::applicationController)
        .Inject("socialService", &PersistanceManager::socialService);
}

namespace {

// A function-local static is built on first use, so a source can be set before any manager exists,
// and all managers share it.
PersistanceManager::AdvertisingIdSource& AdvertisingIds() {
    static PersistanceManager::AdvertisingIdSource source;
    return source;
}

}  // namespace

void PersistanceManager::SetAdvertisingIdSource(AdvertisingIdSource source) {
    AdvertisingIds() = std::move(source);
}

PersistanceManager::PersistanceManager() {
    AddOwnParts();
}

void PersistanceManager::AddPart(SavePart part, engine::Object* owner, PartHandlers<SaveData> handlers) {
    Part& p = PartOf(part);
    // Clears the slot first, so a part has one owner and handlers of an earlier registration, of
    // either kind, do not linger.
    p = Part{};
    p.owner = owner;
    p.record = std::move(handlers);
}

void PersistanceManager::AddSettingsPart(SavePart part, engine::Object* owner,
                                         PartHandlers<SettingsSaveData> handlers) {
    Part& p = PartOf(part);
    p = Part{};
    p.owner = owner;
    p.settings = std::move(handlers);
}

// The parts of the services below the save, read through the injected fields when they are used.
void PersistanceManager::AddOwnParts() {
    AddPart(SavePart::Stats, this,
            {.save =
                 [this](SaveData& save) {
                     if (gameStatistics) save.stats = gameStatistics->Save();
                 },
             .load =
                 [this](const SaveData& save) {
                     if (gameStatistics) gameStatistics->Load(save.stats);
                 }});
    AddPart(SavePart::Application, this,
            {.save =
                 [this](SaveData& save) {
                     if (applicationController) save.applicationController = applicationController->Save();
                 },
             .load =
                 [this](const SaveData& save) {
                     if (!applicationController) return;
                     // A missing consent record is passed on as null instead of being skipped, so
                     // the controller's Load runs either way.
                     const auto& consent = save.applicationController;
                     applicationController->Load(consent ? &*consent : nullptr);
                 }});
    AddSettingsPart(
        SavePart::Language, this,
        {.save =
             [this](SettingsSaveData& settings) {
                 // The language is stored as the enum's number, so renumbering
                 // LocalizationLanguageKey would change the meaning of stored saves.
                 if (localization) settings.lang = static_cast<int32_t>(localization->CurrentLanguage());
             },
         .load =
             [this](const SettingsSaveData& settings) {
                 if (localization)
                     localization->SetCurrentLanguage(static_cast<LocalizationLanguageKey>(settings.lang));
             }});
}

std::string PersistanceManager::GetStoredValue(std::string_view key) {
    return engine::Settings::GetString(key);
}

void PersistanceManager::SetStoredValue(std::string_view key, std::string_view value) {
    engine::Settings::SetString(key, value);
    engine::Settings::Save();
}

SaveData PersistanceManager::Save(SaveType saveType) {
    SaveData save;
    BuildRecord(save);
    // ResolveCloudLoad compares this stamp with the cloud save's to find the newer one, so both
    // must count on the same clock.
    save.time = SaveClockNow();
    save.version = ApplicationController::Version();

    // Written to the device for every save type and before the cloud is tried, so the progress is
    // kept even when nothing can be sent.
    SetStoredValue(SAVE_KEY, save.ToJson());
    SendToCloud(saveType, save);
    return save;
}

// Settings parts write to a record of their own, which is stored inside the save as text; slots
// without an owner leave their fields at the defaults.
void PersistanceManager::BuildRecord(SaveData& save) const {
    SettingsSaveData settings;
    for (const Part& part : parts) {
        if (!part.owner) continue;
        if (part.record.save) part.record.save(save);
        if (part.settings.save) part.settings.save(settings);
    }
    save.settings = settings.ToString();
}

void PersistanceManager::SendToCloud(SaveType saveType, const SaveData& save) {
    if (saveType == SaveType::Local || !cloudSaveService) return;
    // The cloud holds newer progress of another device until the player picks a save.
    if (saveChoicePending) return;
    std::string cloudJson = CloudSaveData(&save).ToString();
    // Not waited for: the client logs the outcome, so a failure is handled here.
    auto reply = saveType == SaveType::CloudResolve ? cloudSaveService->ResolveCloudSave(std::move(cloudJson))
                                                    : cloudSaveService->SaveInCloud(std::move(cloudJson));
    reply.Catch([](const engine::Error&) {});
}

// Null means that there is no save. Can run again in a session, for instance after the player
// picks a save.
void PersistanceManager::Load(const SaveData* saveData) {
    // Comes before the parts, so the stored language overrides the device's; after them it would
    // undo the player's choice.
    if (localization) localization->SetSystemLanguage();
    if (saveData)
        ApplyRecord(*saveData);
    else
        ApplyWithoutSave();
    // Resolved after the parts are applied, so those who wait on IfLoaded find the loaded state.
    // Later loads find the promise settled and skip it.
    engine::Promise<> loaded = IfLoaded();
    if (loaded.IsPending()) loaded.Resolve();
}

void PersistanceManager::ApplyRecord(const SaveData& save) {
    // Read when the first settings part comes; a text that does not parse leaves the device language.
    std::optional<SettingsSaveData> settings;
    // Kept apart from the optional, which stays empty after a failed parse: without the flag each
    // further settings part would parse the bad text again.
    bool settingsRead = false;
    for (const Part& part : parts) {
        if (!part.owner) continue;
        if (part.record.load) part.record.load(save);
        if (!part.settings.load) continue;
        if (!settingsRead) {
            settings = SettingsSaveData::FromString(save.settings);
            settingsRead = true;
        }
        if (settings) part.settings.load(*settings);
    }
}

// Parts that gave no loadWithoutSave handler, such as the three registered in this class, are left
// as they are.
void PersistanceManager::ApplyWithoutSave() {
    for (const Part& part : parts)
        if (part.owner && part.record.loadWithoutSave) part.record.loadWithoutSave();
}

// A missing key is the normal first start and is not logged; a text that does not parse is moved
// aside, and both give nothing.
std::optional<SaveData> PersistanceManager::GetLocalSaveData() {
    if (!engine::Settings::HasKey(SAVE_KEY)) return std::nullopt;
    std::string text = engine::Settings::GetString(SAVE_KEY);
    std::string error;
    std::optional<SaveData> save = SaveData::FromJson(text, &error);
    if (!save) KeepDamagedSaveAside(text, error);
    return save;
}

void PersistanceManager::KeepDamagedSaveAside(const std::string& text, const std::string& error) {
    // The copy is set before the key is deleted and one flush covers both. The slot holds one
    // text, so a later damaged save replaces this one.
    engine::Settings::SetString(DAMAGED_SAVE_KEY, text);
    engine::Settings::DeleteKey(SAVE_KEY);
    engine::Settings::Save();
    engine::Log::Error(std::string("[PersistanceManager] the local save does not parse (") + engine::EscapeForLog(error) +
                       "); it is kept under \"" + DAMAGED_SAVE_KEY + "\" and the game starts without a save");
}

void PersistanceManager::DeleteSave() {
    // Wipes the whole settings store, including the primary id that CloudSaveService keeps there.
    engine::Settings::DeleteAll();
    engine::Settings::Save();
    // Set before Quit, because a focus loss on the way out would otherwise write the save anew.
    doNotSaveOnQuit = true;
    ApplicationController::Quit();
}

engine::Promise<> PersistanceManager::IfLoaded() {
    // Whoever comes first, Load or a waiter, creates the promise. The returned copy shares its
    // state: Load resolves its copy and IsLoaded sees it here.
    if (!loadPromise) loadPromise.emplace();
    return *loadPromise;
}

bool PersistanceManager::IsLoaded() const {
    return loadPromise && loadPromise->IsResolved();
}

std::string PersistanceManager::CloudUserId() const {
    return cloudSaveService ? cloudSaveService->PrimaryId() : "";
}

void PersistanceManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveLocallyIfLoaded();
}

// Before the first load the services hold defaults, not the player's state: writing them would
// replace the stored save. After DeleteSave nothing may re-create it.
void PersistanceManager::SaveLocallyIfLoaded() {
    if (IsLoaded() && !doNotSaveOnQuit) Save(SaveType::Local);
}

void PersistanceManager::LoadLocalSave() {
    LoadLocal(GetLocalSaveData());
}

// Takes a save that is already read, so callers that compared it with the cloud's need not read
// the store again.
void PersistanceManager::LoadLocal(const std::optional<SaveData>& local) {
    if (local)
        engine::Log::Info("[PersistanceManager] loading the local save of version " + local->version +
                          ", saved at " + std::to_string(static_cast<long long>(local->time)));
    else
        engine::Log::Info("[PersistanceManager] no local save: starting with the default wallet");
    Load(local ? &*local : nullptr);
}

// ---- Start-up and the cloud -------------------------------------------------------------

void PersistanceManager::DIContainerSetupDone() {
    // Must exist before StartUpRoutine, which uses it unchecked. CloudLoad and SendToCloud do
    // check it, so calls made before this point do nothing.
    cloudSaveService = std::make_unique<CloudSaveService>();
    // The subscription and the routine below need the injected services.
    DIContainer::InjectProperties(this);
    if (applicationController)
        applicationController->ConsentAgreementChanged.Subscribe(this,
                                                                 [this](bool) { SaveLocallyIfLoaded(); });
    StartRoutine(StartUpRoutine());
}

namespace {

// The cloud's state of a reply; nothing when it is empty or does not parse.
std::optional<CloudSaveData> ReadCloudState(const std::string& state) {
    if (state.empty()) return std::nullopt;
    std::string error;
    std::optional<CloudSaveData> cloud = CloudSaveData::FromString(state, &error);
    if (!cloud) engine::Log::Error("[PersistanceManager] the cloud's save does not parse: " + engine::EscapeForLog(error));
    return cloud;
}

// What the start goes on with: the reply, the old save an identity question brought, or an error.
CloudSaveResponseData ReplyOfRejection(const engine::Error& error) {
    // The client has already stored the account's id by now, so at start the old save counts as a
    // normal load. A question about another primary id becomes Error, whose empty state leads to
    // the local save.
    if (const auto* oldSave = error.As<OldSaveFoundException>()) return oldSave->CloudResponseData;
    return CloudSaveResponseData::Error;
}

}  // namespace

// Shared between the waiting routine and the callbacks. Settled without an id means that there was
// no source or that it failed.
struct PersistanceManager::AdvertisingIdRequest {
    bool settled = false;
    std::optional<std::string> id;
};

std::shared_ptr<PersistanceManager::AdvertisingIdRequest> PersistanceManager::RequestAdvertisingId(
    bool keep) {
    // Held by shared pointer because the answer may come after the wait has given up and the
    // routine has gone on.
    auto request = std::make_shared<AdvertisingIdRequest>();
    std::optional<engine::Promise<std::string>> answer;
    if (AdvertisingIds()) answer = AdvertisingIds()();
    if (!answer) {
        // With no source nothing will answer, so the request is settled at once and the wait ends.
        request->settled = true;
        return request;
    }
    engine::Ref<PersistanceManager> self(this);
    answer->Then(
        [request, self, keep](const std::string& id) {
            request->settled = true;
            request->id = id;
            // A late answer is still kept, so a log-in later in the session can use it. The
            // reference is checked because the manager may be gone by then.
            if (keep && self) self->analitycsId = id;
        },
        [request](const engine::Error&) { request->settled = true; });
    return request;
}

// The device answers in real time, so the wait is on the wall clock even in headless runs.
engine::Routine PersistanceManager::WaitForAdvertisingId(std::shared_ptr<AdvertisingIdRequest> request) {
    // Ends with the answer or when ADVERTISING_ID_WAIT is over, without an error; the caller looks
    // at what has arrived. The routine holds the request by value, so the captured reference stays
    // valid during the wait.
    co_await engine::WaitForAnswer([&request] { return request->settled; }, ADVERTISING_ID_WAIT);
}

std::string PersistanceManager::SocialUserId() const {
    return socialService ? socialService->UserId() : "";
}

engine::Routine PersistanceManager::StartUpRoutine() {
    auto idRequest = RequestAdvertisingId(true);
    // Without a cloud the id has nowhere to go, so the start does not wait for it.
    if (!cloudSaveService->baseUrl().empty()) co_await WaitForAdvertisingId(idRequest);

    // Shared with the continuations: they may outlive this routine.
    auto reply = std::make_shared<CloudSaveResponseData>(CloudSaveResponseData::Empty);
    cloudSaveService->Init(SocialUserId(), analitycsId)
        .Then([reply](const CloudSaveResponseData& answer) { *reply = answer; },
              [reply](const engine::Error& error) { *reply = ReplyOfRejection(error); });
    // Both continuations leave a status other than None: the client rejects a reply that carries
    // None, and a rejection becomes Error or the old save's reply.
    co_await engine::WaitWhile([&reply] { return reply->status == CloudSaveStatus::None; });

    std::optional<CloudMessage> message;
    // An empty patch means no message, and the routine then ends once the save question is dealt
    // with.
    if (!reply->statePatch.empty()) message = CloudMessage::Deserialize(reply->statePatch);
    if (message && message->forceLoad)
        ForceLoadCloudSave(*reply);
    else
        ResolveCloudLoad(*reply, false, true);
    if (!message) co_return;
    // A rejected grant stays on the server unhandled rather than being acknowledged as given.
    if (message->grantRejected) co_return;

    // The grant is on the device before the server hears that the message was handled, so
    // quitting at the resolve window or before the local write leaves the message on the server.
    co_await engine::WaitUntil([this] { return IsLoaded(); });
    GiveResources(*message);
    // A local save is enough to secure the grant before the request below tells the server.
    Save(SaveType::Local);
    cloudSaveService->ResolveCloudSave(reply->state);
}

void PersistanceManager::GiveResources(const CloudMessage& message) {
    if (message.giveResources) ResourcesGranted.Raise(*message.giveResources);
}

// forceResolveRequest asks even when the cloud save is not newer. loadLocal is true at start, when
// something must be loaded, and false after a log-in, when the game already runs. Unforced, a
// local time of 100 against 200 in the cloud asks; 200 against 200 keeps the local save.
void PersistanceManager::ResolveCloudLoad(const CloudSaveResponseData& reply, bool forceResolveRequest,
                                          bool loadLocal) {
    std::optional<CloudSaveData> cloud = ReadCloudState(reply.state);
    std::optional<SaveData> local = GetLocalSaveData();
    if (cloud && !local) {
        engine::Log::Info("[PersistanceManager] loading the cloud save: the device has none");
        SaveData fromCloud(*cloud);
        Load(&fromCloud);
        return;
    }
    // `local` can be read here: a cloud save without a local one has returned above.
    if (cloud && (forceResolveRequest || local->time < cloud->time)) {
        AskWhichSave(std::move(*local), std::move(*cloud), loadLocal);
        return;
    }
    if (loadLocal) LoadLocal(local);
}

void PersistanceManager::AskWhichSave(SaveData local, CloudSaveData cloud, bool loadLocal) {
    // Set ahead of the branch so that it also holds when nobody can choose; it is cleared when a
    // question is answered.
    saveChoicePending = true;
    if (SaveResolveRequested.empty()) {
        // Nobody can choose: play on the device's save, as the window's cancel would, rather
        // than never loading at all; the cloud keeps its newer save.
        engine::Log::Warning(
            "[PersistanceManager] the cloud save is newer but no one can choose: keeping the local one "
            "and sending nothing to the cloud");
        if (loadLocal) LoadLocal(local);
        return;
    }
    engine::Ref<PersistanceManager> self(this);
    RaiseSaveQuestion(std::move(local), std::move(cloud), [self](const SaveData& chosen) {
        if (!self) return;
        self->Load(&chosen);
        // Reaches the cloud because the wrapper in RaiseSaveQuestion has cleared saveChoicePending
        // before it calls this.
        self->Save(SaveType::Cloud);
    });
}

void PersistanceManager::RaiseSaveQuestion(SaveData local, CloudSaveData cloud,
                                           std::function<void(const SaveData&)> apply) {
    saveChoicePending = true;
    // Questions open at the same time share one flag, so answering one closes the others. After an
    // answer the next question gets a new flag, while old windows keep the used one and stay
    // closed.
    if (!choiceAnswered || *choiceAnswered) choiceAnswered = std::make_shared<bool>(false);
    engine::Ref<PersistanceManager> self(this);
    SaveResolveRequested.Raise(std::make_shared<CloudSaveResolveActionData>(
        std::move(local), std::move(cloud),
        [self, answered = choiceAnswered, apply = std::move(apply)](const SaveData& chosen) {
            // CloudSaveResolveActionData stops a second answer to its own question; this check
            // stops an answer to another question raised alongside it.
            if (*answered) {
                engine::Log::Info("[PersistanceManager] the save was already chosen: this answer is ignored");
                return;
            }
            *answered = true;
            // Must come before `apply`, or the save it sends to the cloud would be held back.
            if (self) self->saveChoicePending = false;
            apply(chosen);
        }));
}

void PersistanceManager::ForceLoadCloudSave(const CloudSaveResponseData& reply) {
    std::optional<CloudSaveData> cloud = ReadCloudState(reply.state);
    std::optional<SaveData> local = GetLocalSaveData();
    if (!cloud) {
        // A forced state that is empty or unreadable falls back to the device's save, so the game
        // still loads.
        LoadLocal(local);
        return;
    }
    engine::Log::Info("[PersistanceManager] the server forces its save over the local one");
    if (local) {
        // Patching instead of replacing keeps what the cloud save does not carry, such as the
        // device's settings.
        local->PatchWith(&*cloud);
        Load(&*local);
    } else {
        SaveData fromCloud(*cloud);
        Load(&fromCloud);
    }
}

// ---- The load after a social log-in -----------------------------------------------------

void PersistanceManager::CloudLoad() {
    if (!cloudSaveService) return;
    // One round at a time: a second request is dropped, not queued.
    if (cloudLoadRunning) {
        engine::Log::Info("[PersistanceManager] a cloud load is already running: this one is ignored");
        return;
    }
    cloudLoadRunning = true;
    StartRoutine(CloudLoadRoutine());
}

engine::Routine PersistanceManager::CloudLoadRoutine() {
    // With false the answer serves this log-in alone and does not replace the id kept from the
    // start.
    auto idRequest = RequestAdvertisingId(false);
    co_await WaitForAdvertisingId(idRequest);
    // Without an id in time, the one found at start serves: a device that limits ad tracking
    // never answers, and the log-in must still reach the cloud.
    std::string advertisingId = idRequest->id && !idRequest->id->empty() ? *idRequest->id : analitycsId;

    // The social id is read here, after the wait, so the download goes out with the user logged in
    // at that moment.
    cloudSaveService->Init(SocialUserId(), advertisingId)
        .Then(
            this,
            [this](const CloudSaveResponseData& reply) {
                // Cleared before the reply is handled, so a CloudLoad made during the handling is
                // not ignored.
                cloudLoadRunning = false;
                ResolveCloudLoad(reply, false, false);
            },
            [this](const engine::Error& error) {
                cloudLoadRunning = false;
                HandleLogInRejection(error);
            });
}

// Handles the two identity questions; any other error leaves the running game as it is.
void PersistanceManager::HandleLogInRejection(const engine::Error& error) {
    if (const auto* oldSave = error.As<OldSaveFoundException>()) {
        // Forced, so the player is asked even when the device's save is the newer one.
        ResolveCloudLoad(oldSave->CloudResponseData, true, false);
        // Lets the held queue go on without waiting for the player's answer; meanwhile
        // saveChoicePending keeps new saves from the cloud.
        oldSave->Resolve();
        return;
    }
    const auto* otherAccount = error.As<PrimaryIdResolveException>();
    if (!otherAccount) return;
    std::optional<CloudSaveData> cloud = ReadCloudState(otherAccount->CloudResponseData.State());
    if (!cloud || SaveResolveRequested.empty()) return;
    // Saves the running game first, so the question offers the current progress and not the last
    // stored one.
    SaveData local = Save(SaveType::Local);
    engine::Ref<PersistanceManager> self(this);
    // The error is captured by value: the answer comes after this method has returned, and its
    // account id and resolve action are needed then.
    RaiseSaveQuestion(std::move(local), std::move(*cloud), [self, error](const SaveData& chosen) {
        if (self) self->LoadChosenAfterLogIn(chosen, error);
    });
}

// The chosen save becomes the running game and the device's save, then goes to the cloud under
// the account's id; the held queue goes on after it.
void PersistanceManager::LoadChosenAfterLogIn(const SaveData& chosen, const engine::Error& question) {
    const auto* otherAccount = question.As<PrimaryIdResolveException>();
    Load(&chosen);
    Save(SaveType::Local);
    // Stores the account's id as the primary id at once, so requests built from now on carry it.
    cloudSaveService->ResolveCloudSave(CloudSaveData(&chosen).ToString(),
                                       otherAccount->CloudResponseData.Id());
    // Comes last because queued forms are built when sent: resolving earlier would let a waiting
    // request go out under the old id. If the request above is in flight, the queue goes on when
    // it completes.
    otherAccount->Resolve();
}
