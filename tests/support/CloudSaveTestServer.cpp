/*
 * Answers form posts from a background thread and keeps accounts, queued scripts and received
 * forms for the test to inspect. A request is parsed in Handle; Answer records it, takes a
 * matching script and gets the reply from the script, the account protocol or both. Any delay is
 * then waited out before the response is filled. The test's thread and the server share this state
 * under mutex_, and the private helpers that touch it expect the caller to hold that lock already,
 * since it cannot be taken twice.
 */
#include "tests/support/CloudSaveTestServer.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Json.h"

namespace testing_support {
namespace {

// Gives -1 for a character that is no hex digit, which is how Unescape recognises a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a '+'. The output is not scanned again, so it stays a
            // plus and does not turn into a space.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            // A '%' without two hex digits after it also lands here and is kept as it is, as in
            // "50%".
            out += text[i];
        }
    }
    return out;
}

// Splits at '&' and '=' before unescaping, so an escaped separator inside a value stays data.
// "a=1&b" gives a with "1" and b with an empty value; repeated names are all kept.
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        // When no '&' is left, find returns npos, and min turns that into the rest of the body.
        size_t end = std::min(body.find('&'), body.size());
        std::string_view pair = body.substr(0, end);
        size_t equals = std::min(pair.find('='), pair.size());
        std::string_view value = equals < pair.size() ? pair.substr(equals + 1) : std::string_view{};
        fields.emplace_back(Unescape(pair.substr(0, equals)), Unescape(value));
        // The last pair has no '&' to skip, and removing more than the view holds is undefined.
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return fields;
}

// Sent as numbers in the reply. The enum is unscoped so that its values convert to the int in
// ReplyFields.
enum Status { Registered = 0, Loaded = 1, Saved = 2, UnknowUser = 3, Resolved = 4 };

}  // namespace

// ---- CloudSaveForm ------------------------------------------------------------------------

std::vector<std::string> CloudSaveForm::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : fields) names.push_back(name);
    return names;
}

bool CloudSaveForm::Has(std::string_view name) const {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& field) { return field.first == name; });
}

// The first field of that name wins. An absent field and an empty one look alike here; Has tells
// them apart.
std::string CloudSaveForm::Value(std::string_view name) const {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name) return value;
    return {};
}

// ---- Running ------------------------------------------------------------------------------

CloudSaveTestServer::CloudSaveTestServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection: a client's idle kept-alive connection would hold up stopping.
    server_->set_keep_alive_max_count(1);
    // Group 1 is the optional path prefix and group 2 the endpoint: "/v1/save" gives "save".
    server_->Post(R"((.*/)?(load|save|resolve))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      Handle(request, response, request.matches[2].str());
                  });
    // Bound before the thread starts, so the port is known when the constructor returns and a
    // failure throws in the test's own thread.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the cloud-save test server found no free port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping before the loop runs would be missed, and the loop would never end.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CloudSaveTestServer::~CloudSaveTestServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a handler about to sleep in Wait cannot miss it. Without this
        // step the join below would last as long as the longest scripted delay.
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string CloudSaveTestServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void CloudSaveTestServer::Wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    // The lock is released while waiting, so other requests and the test's queries go on. An
    // arriving form also wakes this wait, but the predicate sends it back to sleep.
    changed_.wait_for(lock, delay, [this] { return stopping_; });
}

// ---- Scripts, accounts and forms ------------------------------------------------------------

void CloudSaveTestServer::Script(std::string endpoint, CloudSaveScript script) {
    std::lock_guard lock(mutex_);
    scripts_.emplace_back(std::move(endpoint), std::move(script));
}

size_t CloudSaveTestServer::scriptsLeft() const {
    std::lock_guard lock(mutex_);
    return scripts_.size();
}

// Takes the earliest script that fits, not just the front one: with "save" and then "" queued, a
// load uses the second and leaves the first for a later save.
std::optional<CloudSaveScript> CloudSaveTestServer::TakeScript(const std::string& endpoint) {
    auto it = std::find_if(scripts_.begin(), scripts_.end(),
                           [&](const auto& entry) { return entry.first.empty() || entry.first == endpoint; });
    if (it == scripts_.end()) return std::nullopt;
    CloudSaveScript script = std::move(it->second);
    scripts_.erase(it);
    return script;
}

std::string CloudSaveTestServer::NewId() {
    char text[32];
    std::snprintf(text, sizeof text, "cloud-%08d", nextId_++);
    return text;
}

std::string CloudSaveTestServer::AddAccount(CloudSaveAccount account) {
    std::lock_guard lock(mutex_);
    if (account.id.empty()) account.id = NewId();
    accounts_.push_back(account);
    return account.id;
}

// Returns a copy, which the test can read without the lock while requests go on changing the
// original.
std::optional<CloudSaveAccount> CloudSaveTestServer::FindAccount(std::string_view id) const {
    std::lock_guard lock(mutex_);
    for (const auto& account : accounts_)
        if (account.id == id) return account;
    return std::nullopt;
}

std::vector<CloudSaveAccount> CloudSaveTestServer::accounts() const {
    std::lock_guard lock(mutex_);
    return accounts_;
}

std::vector<CloudSaveForm> CloudSaveTestServer::forms() const {
    std::lock_guard lock(mutex_);
    return forms_;
}

size_t CloudSaveTestServer::formCount() const {
    std::lock_guard lock(mutex_);
    return forms_.size();
}

// Counts the forms since the server started, not since this call, so waiting for one more needs
// formCount() + 1.
bool CloudSaveTestServer::WaitForForms(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return forms_.size() >= count; });
}

CloudSaveAccount* CloudSaveTestServer::Find(std::string_view id) {
    return FindBy(&CloudSaveAccount::id, id);
}

CloudSaveAccount* CloudSaveTestServer::FindBy(std::string CloudSaveAccount::*member, std::string_view value) {
    // Accounts without a login or idfa hold empty texts, and a form that lacks the field must not
    // match them.
    if (value.empty()) return nullptr;
    for (auto& account : accounts_)
        if (account.*member == value) return &account;
    return nullptr;
}

// ---- Requests -------------------------------------------------------------------------------

void CloudSaveTestServer::Handle(const httplib::Request& request, httplib::Response& response,
                                 const std::string& endpoint) {
    CloudSaveForm form{.endpoint = endpoint,
                       .path = request.path,
                       .contentType = request.get_header_value("Content-Type"),
                       .fields = ParseForm(request.body)};
    Reply reply = Answer(form);
    // Waits after Answer has released the lock, so a slow reply does not block the test from
    // seeing the recorded form.
    if (reply.delay.count() > 0) Wait(reply.delay);
    response.status = reply.httpStatus;
    if (reply.dropConnection) {
        // Promises a longer body than it sends, then gives up: the client sees the connection drop.
        response.set_content_provider(reply.body.size() + 64, "application/json",
                                      [](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write("{\"status\":", 10);
                                          return false;
                                      });
        return;
    }
    response.set_content(reply.body, "application/json");
}

CloudSaveTestServer::Reply CloudSaveTestServer::Answer(const CloudSaveForm& form) {
    std::lock_guard lock(mutex_);
    forms_.push_back(form);
    // Waiters get the lock only when this method returns, so once WaitForForms succeeds the script
    // is taken and the accounts are updated.
    changed_.notify_all();
    std::optional<CloudSaveScript> script = TakeScript(form.endpoint);
    Reply reply;
    if (script) {
        reply.httpStatus = script->httpStatus;
        reply.delay = script->delay;
        reply.dropConnection = script->dropConnection;
        if (script->body) {
            reply.body = *script->body;
            // Leaves before the protocol runs, so a scripted body never changes an account.
            return reply;
        }
    }
    ReplyFields fields = script && script->status ? ReplyFields{.status = script->status} : Protocol(form);
    if (script) {
        if (script->id) fields.id = *script->id;
        if (script->state) fields.state = *script->state;
        if (script->message) fields.message = *script->message;
        if (script->statePatch) fields.statePatch = *script->statePatch;
        // Comes last, so it also removes a status that the script itself set.
        if (script->omitStatus) fields.status.reset();
    }
    reply.body = ReplyJson(fields);
    return reply;
}

std::string CloudSaveTestServer::ReplyJson(const ReplyFields& fields) {
    engine::Json json = engine::Json::object();
    if (fields.status) json["status"] = *fields.status;
    json["id"] = fields.id;
    json["state"] = fields.state;
    json["message"] = fields.message;
    json["statePatch"] = fields.statePatch;
    return json.dump();
}

CloudSaveTestServer::ReplyFields CloudSaveTestServer::Protocol(const CloudSaveForm& form) {
    if (form.endpoint == "load") return Load(form);
    CloudSaveAccount* account = Find(form.Value("id"));
    if (!account) return {.status = UnknowUser, .message = "unknown user"};
    // Stored even when the form has no state, which empties it; login and idfa below are replaced
    // only by non-empty values.
    account->state = form.Value("state");
    if (!form.Value("login").empty()) account->login = form.Value("login");
    if (!form.Value("idfa").empty()) account->idfa = form.Value("idfa");
    if (form.endpoint == "save") return {.status = Saved, .id = account->id, .message = "saved"};
    account->statePatch.clear();  // the message was handled
    return {.status = Resolved, .id = account->id, .message = "resolved"};
}

// A login outranks an id: a form with a known login and another account's id gets the login's
// account and its id back.
CloudSaveTestServer::ReplyFields CloudSaveTestServer::Load(const CloudSaveForm& form) {
    const std::string id = form.Value("id");
    CloudSaveAccount* account = FindBy(&CloudSaveAccount::login, form.Value("login"));
    if (!account && !id.empty()) {
        account = Find(id);
        if (!account) return {.status = UnknowUser, .message = "unknown user"};
        // A new login sent with a known id is linked to that account, so later loads find it by
        // login alone.
        if (!form.Value("login").empty()) account->login = form.Value("login");
    }
    // Reached without an account only when the form has no id; an unknown id has already been
    // refused, even if its idfa is known.
    if (!account) account = FindBy(&CloudSaveAccount::idfa, form.Value("idfa"));
    if (!account) {
        accounts_.push_back({.id = NewId(), .login = form.Value("login"), .idfa = form.Value("idfa")});
        return {.status = Registered, .id = accounts_.back().id, .message = "registered"};
    }
    // The pending message is sent but not cleared, so it comes with each load until a resolve.
    return {.status = Loaded,
            .id = account->id,
            .state = account->state,
            .message = "loaded",
            .statePatch = account->statePatch};
}

}  // namespace testing_support
