#pragma once
// The client of the cloud-save server. It knows the player by the server-assigned primary
// id, the social login id and the advertising id, and posts forms to the "load", "save" and
// "resolve" endpoints under the configured base address, one request at a time: the others
// wait in a queue in submission order. Each form is built when its request is sent, so a
// request queued behind an identity question goes out with the settled id. Every request
// has a connect and a total time-out; an empty base address means no cloud, and every
// request then fails at once like a network error. Main thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "engine/services/WebRequest.h"
#include "game/save/AbstractResolvableException.h"
#include "game/save/CloudSaveResponseData.h"

class CloudSaveService {
public:
    static constexpr const char* FORM_ID_KEY = "id";
    static constexpr const char* FORM_LOGIN_KEY = "login";
    static constexpr const char* FORM_IDFA_KEY = "idfa";
    static constexpr const char* FORM_BUNDLE_KEY = "bundleId";
    static constexpr const char* FORM_STATE_KEY = "state";
    static constexpr const char* FORM_OLD_ID_KEY = "oldId";
    static constexpr const char* FORM_MESSAGE_KEY = "statePatch";
    static constexpr const char* PRIMARY_KEY_SAVE_KEY = "PrimaryKey";
    static constexpr const char* LOAD_ENDPOINT = "load";
    static constexpr const char* SAVE_ENDPOINT = "save";
    static constexpr const char* RESOLVE_ENDPOINT = "resolve";

    // Config keys: the server's base address, and the time-outs in seconds.
    static constexpr const char* URL_SETTING = "cloudSaveUrl";
    static constexpr const char* CONNECT_TIMEOUT_SETTING = "cloudSaveConnectTimeout";
    static constexpr const char* TIMEOUT_SETTING = "cloudSaveTimeout";
    static constexpr double DEFAULT_CONNECT_TIMEOUT = 3;
    static constexpr double DEFAULT_TIMEOUT = 10;

    using Reply = engine::Promise<CloudSaveResponseData>;

    // Reads the base address and the time-outs from the config.
    CloudSaveService();
    CloudSaveService(const CloudSaveService&) = delete;
    CloudSaveService& operator=(const CloudSaveService&) = delete;

    // The cached id, else the one stored under "PrimaryKey" (empty when absent).
    std::string PrimaryId() const;
    // Caches it, stores it under "PrimaryKey" and flushes the store.
    void SetPrimaryId(std::string value);

    // Keeps both ids, logs them masked, and loads.
    Reply Init(std::string login, std::string advertisingId);
    Reply DownloadFromCloud();
    Reply SaveInCloud(std::string state);
    // With a new id different from the current one, stores it at once and sends the old one as "oldId".
    Reply ResolveCloudSave(std::string state, std::string newPrimaryId = {});

    const std::string& baseUrl() const { return baseUrl_; }
    const engine::WebRequestOptions& requestOptions() const { return options_; }
    bool IsRequestInFlight() const;
    size_t QueuedCount() const { return tasks.size(); }

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // One request; its base form (ids) is built when it is sent, its own fields when it is made.
    struct Request {
        std::string endpoint;
        Fields fields;
        Reply promise;
    };

    Reply Submit(std::string endpoint, Fields fields);
    void Run(Request request);
    engine::Routine RequestRoutine(Request request);
    engine::WebForm BuildForm(const Request& request);
    std::string EndpointUrl(const std::string& endpoint) const;
    engine::Promise<std::optional<std::string>> Transfer(const Request& request);
    CloudSaveResponseData ReadReply(const std::string& endpoint,
                                    const std::optional<std::string>& body) const;

    void OnRequestComplete(const Reply& promise, const CloudSaveResponseData& reply);
    void CompleteLoaded(const Reply& promise, const CloudSaveResponseData& reply);
    void ContinueProcess();
    std::function<void()> ContinueAction();

    std::string loginId;
    std::string idfa;
    mutable std::string m_primaryId;          // cached on first read
    engine::RoutineHandle requestCoroutine;   // set while a request is in flight
    std::deque<std::function<void()>> tasks;  // requests waiting for the one in flight

    std::string baseUrl_;
    engine::WebRequestOptions options_;
    engine::Lifetime lifetime_;  // the request routine and the actions that may outlive the client
};
