#include "game/save/CloudSaveService.h"

#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/Settings.h"
#include "engine/services/Device.h"

namespace {

constexpr const char* LOG_PREFIX = "[CloudSaveService] ";

void Info(const std::string& text) {
    engine::Log::Info(LOG_PREFIX + text);
}

// Ids open the player's account on the server, so the log shows only their last characters.
std::string Masked(const std::string& id) {
    if (id.empty()) return {};
    if (id.size() <= 8) return "***";
    return "***" + engine::EscapeForLog(id.substr(id.size() - 4));
}

// The server's own words, safe for one log line.
std::string Outside(const std::string& text) {
    return engine::EscapeForLog(text);
}

}  // namespace

CloudSaveService::CloudSaveService()
    : baseUrl_(engine::Config::GetString(URL_SETTING, "")),
      options_{.connectTimeout = engine::Config::GetNumber(CONNECT_TIMEOUT_SETTING, DEFAULT_CONNECT_TIMEOUT),
               .timeout = engine::Config::GetNumber(TIMEOUT_SETTING, DEFAULT_TIMEOUT)} {
    if (baseUrl_.empty())
        Info(std::string("cloud save is off: no server address (") + URL_SETTING + ")");
}

// ---- Ids ------------------------------------------------------------------------------

std::string CloudSaveService::PrimaryId() const {
    if (m_primaryId.empty()) m_primaryId = engine::Settings::GetString(PRIMARY_KEY_SAVE_KEY, "");
    return m_primaryId;
}

void CloudSaveService::SetPrimaryId(std::string value) {
    m_primaryId = std::move(value);
    engine::Settings::SetString(PRIMARY_KEY_SAVE_KEY, m_primaryId);
    engine::Settings::Save();
}

// ---- Operations -----------------------------------------------------------------------

CloudSaveService::Reply CloudSaveService::Init(std::string login, std::string advertisingId) {
    loginId = std::move(login);
    idfa = std::move(advertisingId);
    if (!baseUrl_.empty())
        engine::Log::Info(std::string(LOG_PREFIX) + "[" + Masked(PrimaryId()) + "] [" + Masked(loginId) + "] [" +
                      Masked(idfa) + "]");
    return DownloadFromCloud();
}

CloudSaveService::Reply CloudSaveService::DownloadFromCloud() {
    return Submit(LOAD_ENDPOINT, {});
}

CloudSaveService::Reply CloudSaveService::SaveInCloud(std::string state) {
    return Submit(SAVE_ENDPOINT, {{FORM_STATE_KEY, std::move(state)}});
}

CloudSaveService::Reply CloudSaveService::ResolveCloudSave(std::string state, std::string newPrimaryId) {
    Info("ResolveCloudSave");
    std::string oldId;
    if (!newPrimaryId.empty() && newPrimaryId != PrimaryId()) {
        oldId = PrimaryId();
        SetPrimaryId(newPrimaryId);
        Info("Resolve primary Id: old Id:" + Masked(oldId) + ", new Id:" + Masked(newPrimaryId));
    }
    return Submit(
        RESOLVE_ENDPOINT,
        {{FORM_STATE_KEY, std::move(state)}, {FORM_OLD_ID_KEY, std::move(oldId)}, {FORM_MESSAGE_KEY, ""}});
}

bool CloudSaveService::IsRequestInFlight() const {
    // A world reset stops every routine; a stopped request no longer blocks the queue.
    return requestCoroutine && engine::RoutineScheduler::Main().IsRunning(requestCoroutine);
}

// ---- The queue ------------------------------------------------------------------------

CloudSaveService::Reply CloudSaveService::Submit(std::string endpoint, Fields fields) {
    Request request{.endpoint = std::move(endpoint), .fields = std::move(fields)};
    Reply promise = request.promise;
    auto task = [this, request = std::move(request)] { Run(request); };
    if (IsRequestInFlight()) {
        tasks.push_back(std::move(task));
    } else {
        task();
    }
    return promise;
}

void CloudSaveService::Run(Request request) {
    // Without a cloud every request fails at once and quietly: the game plays on without it.
    if (baseUrl_.empty()) {
        ContinueProcess();
        return request.promise.Reject(engine::Error(CloudSaveResponseData::Error.message));
    }
    // The routine always waits for its transfer first, so the handle is set before it can end.
    requestCoroutine = lifetime_.Start(RequestRoutine(std::move(request)));
}

engine::Routine CloudSaveService::RequestRoutine(Request request) {
    std::optional<std::string> body = co_await Transfer(request);
    requestCoroutine = {};
    OnRequestComplete(request.promise, ReadReply(request.endpoint, body));
}

void CloudSaveService::ContinueProcess() {
    // A continuation of the last reply may already have sent a request; it continues the queue.
    if (tasks.empty() || IsRequestInFlight()) return;
    auto task = std::move(tasks.front());
    tasks.pop_front();
    task();
}

std::function<void()> CloudSaveService::ContinueAction() {
    return [this, life = engine::Ref<engine::Lifetime>(&lifetime_)] {
        if (life) ContinueProcess();
    };
}

// ---- One transfer ---------------------------------------------------------------------

engine::WebForm CloudSaveService::BuildForm(const Request& request) {
    engine::WebForm form;
    form.Add(FORM_ID_KEY, PrimaryId())
        .Add(FORM_LOGIN_KEY, loginId)
        .Add(FORM_IDFA_KEY, idfa)
        .Add(FORM_BUNDLE_KEY, engine::Device::packageId());
    for (const auto& [name, value] : request.fields) form.Add(name, value);
    return form;
}

std::string CloudSaveService::EndpointUrl(const std::string& endpoint) const {
    return baseUrl_.back() == '/' ? baseUrl_ + endpoint : baseUrl_ + "/" + endpoint;
}

// The reply's body, or nothing when the transfer failed or the server answered with an HTTP error.
engine::Promise<std::optional<std::string>> CloudSaveService::Transfer(const Request& request) {
    std::string endpoint = request.endpoint;
    return engine::WebRequest::PostForm(EndpointUrl(endpoint), BuildForm(request), options_)
        .Then(
            [endpoint](const engine::WebResponse& response) -> std::optional<std::string> {
                if (response.IsSuccess()) return response.text;
                Info(endpoint + " failed: HTTP " + std::to_string(response.status));
                return std::nullopt;
            },
            [endpoint](const engine::Error& error) -> std::optional<std::string> {
                Info(endpoint + " failed: " + Outside(error.message()));
                return std::nullopt;
            });
}

CloudSaveResponseData CloudSaveService::ReadReply(const std::string& endpoint,
                                                  const std::optional<std::string>& body) const {
    if (!body) return CloudSaveResponseData::Error;
    std::optional<CloudSaveResponseData> reply = CloudSaveResponseData::FromJson(*body);
    if (reply) return *reply;
    // The body is not logged: it may hold the player's ids and state.
    Info(endpoint + " failed: the reply is unreadable");
    return CloudSaveResponseData::Error;
}

// ---- Replies --------------------------------------------------------------------------

// The queue goes on before the promise settles, so requests queued earlier keep their turn
// ahead of any request a continuation makes.
void CloudSaveService::OnRequestComplete(const Reply& promise, const CloudSaveResponseData& reply) {
    switch (reply.status) {
        case CloudSaveStatus::Registered:
            Info("registered: " + Outside(reply.message));
            // A reply without an id must not wipe the id that keeps the player's account.
            if (!reply.id.empty()) SetPrimaryId(reply.id);
            ContinueProcess();
            return promise.Resolve(reply);
        case CloudSaveStatus::Loaded:
            return CompleteLoaded(promise, reply);
        case CloudSaveStatus::Saved:
        case CloudSaveStatus::Resolved:
            Info("saved: " + Outside(reply.message));
            ContinueProcess();
            return promise.Resolve(reply);
        case CloudSaveStatus::UnknowUser:
            ContinueProcess();
            return promise.Resolve(reply);
        case CloudSaveStatus::Error:
            Info("error: " + Outside(reply.message));
            ContinueProcess();
            return promise.Reject(engine::Error(reply.message));
        default:
            ContinueProcess();
            return promise.Reject();
    }
}

void CloudSaveService::CompleteLoaded(const Reply& promise, const CloudSaveResponseData& reply) {
    if (reply.id.empty()) {
        Info("load error. Null id");
        ContinueProcess();
        return promise.Reject(engine::Error("load error: the reply has no id"));
    }
    std::string current = PrimaryId();
    if (reply.id == current) {
        Info("loaded: " + Outside(reply.message));
        ContinueProcess();
        return promise.Resolve(reply);
    }
    // Identity questions hold the queue until the caller resolves them.
    if (current.empty()) {
        SetPrimaryId(reply.id);
        Info("found old save.");
        return promise.Reject(engine::Error::Of<OldSaveFoundException>(reply, ContinueAction()));
    }
    Info("need resolve id. CurrentId=" + Masked(current) + ", newId=" + Masked(reply.id));
    promise.Reject(engine::Error::Of<PrimaryIdResolveException>(reply, ContinueAction()));
}
