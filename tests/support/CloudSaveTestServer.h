#pragma once
// A local cloud-save server for tests: HTTP on 127.0.0.1 at a free port, speaking the game's
// cloud-save protocol (form posts to .../load, .../save and .../resolve, JSON replies with
// status, id, state, message and statePatch).
//
// Unscripted, it keeps accounts (id, social login, advertising id, state, pending message):
//   load     an account with the form's login, else the one with its id (UnknowUser when that
//            id is unknown), else, without an id, the one with its idfa: Loaded with its id,
//            state and pending message; with no id and no account: Registered with a new id.
//   save     stores "state" on the id's account: Saved (UnknowUser when the id is unknown).
//   resolve  stores "state" on the id's account and clears its pending message: Resolved.
// Scripts change the next replies: see CloudSaveScript. Every form received is recorded, in
// field order, when it arrives (before any scripted delay).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// How the server answers one request. With `status` set the reply is made of this script
// alone (members it leaves unset are empty texts) and the accounts are not touched; without
// it the server handles the request and the members set here replace those of its reply.
struct CloudSaveScript {
    std::optional<int> status;
    std::optional<std::string> id;
    std::optional<std::string> state;
    std::optional<std::string> message;
    std::optional<std::string> statePatch;
    bool omitStatus = false;  // the reply has no "status" member
    int httpStatus = 200;
    std::optional<std::string> body;  // sent as is instead of the JSON reply (garbage, wrong types)
    std::chrono::milliseconds delay{0};
    bool dropConnection = false;  // the connection closes in the middle of the reply
};

struct CloudSaveForm {
    std::string endpoint;  // "load", "save" or "resolve"
    std::string path;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> fields;  // as received, in order

    std::vector<std::string> Names() const;
    bool Has(std::string_view name) const;
    std::string Value(std::string_view name) const;  // "" when absent
};

struct CloudSaveAccount {
    std::string id;  // made up by AddAccount when empty
    std::string login;
    std::string idfa;
    std::string state;
    std::string statePatch;  // a message waiting for the player; "resolve" clears it
};

class CloudSaveTestServer {
public:
    CloudSaveTestServer();   // listening once it returns
    ~CloudSaveTestServer();  // stops at once, also during scripted delays
    CloudSaveTestServer(const CloudSaveTestServer&) = delete;
    CloudSaveTestServer& operator=(const CloudSaveTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"; the endpoints may also be reached under any path prefix.
    std::string baseUrl() const;

    // Queues a script for the next request to `endpoint` ("" for any endpoint).
    void Script(std::string endpoint, CloudSaveScript script);
    size_t scriptsLeft() const;

    std::string AddAccount(CloudSaveAccount account);
    std::optional<CloudSaveAccount> FindAccount(std::string_view id) const;
    std::vector<CloudSaveAccount> accounts() const;

    std::vector<CloudSaveForm> forms() const;
    size_t formCount() const;
    // Real-time wait until `count` forms have arrived; false when the time ran out first.
    bool WaitForForms(size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Reply {
        int httpStatus = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        bool dropConnection = false;
    };
    struct ReplyFields {
        std::optional<int> status;
        std::string id, state, message, statePatch;
    };

    void Handle(const httplib::Request& request, httplib::Response& response, const std::string& endpoint);
    Reply Answer(const CloudSaveForm& form);
    std::optional<CloudSaveScript> TakeScript(const std::string& endpoint);
    ReplyFields Protocol(const CloudSaveForm& form);
    ReplyFields Load(const CloudSaveForm& form);
    static std::string ReplyJson(const ReplyFields& fields);
    CloudSaveAccount* Find(std::string_view id);
    CloudSaveAccount* FindBy(std::string CloudSaveAccount::*member, std::string_view value);
    std::string NewId();
    void Wait(std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<std::pair<std::string, CloudSaveScript>> scripts_;
    std::vector<CloudSaveAccount> accounts_;
    std::vector<CloudSaveForm> forms_;
    int nextId_ = 1;
};

}  // namespace testing_support
