/*
 * Runs HTTP requests on a curl worker thread while the promises stay with the main thread. Get and
 * PostForm go through Send, which files the promise in the Registry under a new id and queues a
 * Job for the Worker; the worker drives the transfer and posts an Outcome with that id to
 * MainThreadDispatcher, where Settle finds and settles the promise. The pending map belongs to the
 * main thread and needs no lock; the worker's two queues and its stop flag are shared, under its
 * mutex. Cancelling removes the map entry, so a late outcome is dropped.
 */
#include "engine/services/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/runtime/MainThreadDispatcher.h"
#include "engine/runtime/World.h"

namespace engine {

// ---- Forms and errors ---------------------------------------------------------------

WebForm& WebForm::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

// Fields ("a", "1 2") and ("b", "x&y") give "a=1+2&b=x%26y". Each pair adds at least its '=', so a
// non-empty body reliably means a pair came before, even one with an empty name.
std::string WebForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

std::string WebForm::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up index the hex table correctly. A literal '+' is 0x2B,
    // giving digits 2 and 11, "%2B", which keeps it distinct from an encoded space.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

const char* ToString(WebErrorKind kind) {
    switch (kind) {
        case WebErrorKind::Network:
            return "network error";
        case WebErrorKind::Timeout:
            return "time-out";
        case WebErrorKind::ConnectionDropped:
            return "connection dropped";
        case WebErrorKind::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

std::string WebRequestError::message() const {
    std::string text = ToString(kind_);
    if (!detail_.empty()) text += ": " + detail_;
    return text;
}

namespace {

// ---- The worker thread ----------------------------------------------------------------

struct Job {
    uint64_t id = 0;
    std::string url;
    bool post = false;
    std::string body;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
};

// What the worker hands to the main thread when a transfer ends.
struct Outcome {
    uint64_t id = 0;
    bool ok = false;
    long status = 0;
    std::string text;
    WebErrorKind kind = WebErrorKind::Network;
    std::string detail;
};

void CompleteOnMainThread(Outcome outcome);

// Takes failures only; CollectFinished handles CURLE_OK itself. Codes not listed, such as a
// refused connection or an unknown host, count as Network.
WebErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return WebErrorKind::Timeout;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return WebErrorKind::ConnectionDropped;
        default:
            return WebErrorKind::Network;
    }
}

// Turns seconds into a curl time-out of 1 ms to one day: 2.5 gives 2500, and 0.0001 rounds to 0
// but is raised to 1. A 0 must not reach curl, which reads it as no limit for the whole transfer
// and as its own default for connecting.
long Milliseconds(double seconds, double fallback) {
    if (!(seconds > 0)) seconds = fallback;  // also NaN
    seconds = std::min(seconds, 86400.0);
    return std::max(1L, std::lround(seconds * 1000));
}

// curl may call this many times per reply, so the data is appended. Returning any other count than
// was delivered would make curl fail the transfer.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Curl keeps raw pointers to this object, its buffers and its body, so it must stay at one address
// while the transfer runs; the unique_ptr in transfers_ sees to that. Its handle has to leave the
// multi handle before this is destroyed.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // kept alive: curl reads the post body from here
    std::string received;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Runs every transfer on one thread with curl's multi interface.
class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool ready() const { return multi_ != nullptr; }
    void Submit(Job job);
    void Abort(std::vector<uint64_t> ids);

private:
    void Loop();
    bool TakeWork();
    void Begin(Job& job);
    void Drop(uint64_t id);
    void CollectFinished();

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<Job> incoming_;
    std::vector<uint64_t> aborted_;
    bool stopping_ = false;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::thread thread_;
};

Worker::Worker() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Without a multi handle no thread starts, and ready() tells Send to fail the request instead
    // of submitting it.
    if (multi_) thread_ = std::thread([this] { Loop(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends a poll in progress so the join need not wait out its time limit. Once the thread is
    // joined, transfers_ can be touched here without a lock.
    if (multi_) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    // Teardown order matters to curl: detach the easy handles, free them, then free the multi
    // handle.
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

void Worker::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
}

void Worker::Abort(std::vector<uint64_t> ids) {
    {
        std::lock_guard lock(mutex_);
        aborted_.insert(aborted_.end(), ids.begin(), ids.end());
    }
    curl_multi_wakeup(multi_);
}

void Worker::Loop() {
    while (TakeWork()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        CollectFinished();
        // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
        // before the poll begins is remembered by curl, so work queued during this pass is not
        // left waiting.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

// Starts what was submitted and drops what was aborted; false once stopping.
bool Worker::TakeWork() {
    std::vector<Job> jobs;
    std::vector<uint64_t> aborted;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        // Swapping keeps the lock short: the main thread can go on submitting while curl is being
        // set up below.
        jobs.swap(incoming_);
        aborted.swap(aborted_);
    }
    std::set<uint64_t> abortedSet(aborted.begin(), aborted.end());
    // A job submitted and aborted within the same pass never starts. Drop then handles ids that
    // started in earlier passes and ignores the rest.
    for (auto& job : jobs)
        if (!abortedSet.count(job.id)) Begin(job);
    for (uint64_t id : aborted) Drop(id);
    return true;
}

void Worker::Begin(Job& job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->body = std::move(job.body);
    CURL* easy = curl_easy_init();
    if (!easy) {
        CompleteOnMainThread(
            {.id = job.id, .kind = WebErrorKind::Network, .detail = "could not start a transfer"});
        return;
    }
    transfer->easy = easy;
    // Curl copies the URL, so the job may die after this. Redirects are not followed, as that
    // option is off by default: a 302 reaches the caller as a reply with status 302.
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    // Any other scheme, file: for instance, fails the transfer and is reported as Network.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Lets CollectFinished get from curl's handle back to this Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (job.post) {
        transfer->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
        // No "Expect: 100-continue" round trip for larger saves.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        // Unlike the URL, the post body is not copied by curl, hence the pointer into the
        // transfer's own string. The explicit size below keeps a body with zero bytes whole.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_multi_add_handle(multi_, easy);
    transfers_.emplace(job.id, std::move(transfer));
}

void Worker::Drop(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
}

void Worker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        Outcome outcome{.id = transfer->id};
        // Read before Drop, because removing the handle from the multi handle invalidates the
        // message.
        CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            outcome.ok = true;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &outcome.status);
            outcome.text = std::move(transfer->received);
        } else {
            outcome.kind = KindOf(code);
            // The error buffer stays empty when curl has nothing specific to say; the general text
            // for the code stands in.
            outcome.detail = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
        }
        uint64_t id = transfer->id;
        CompleteOnMainThread(std::move(outcome));
        Drop(id);
    }
}

// ---- The main thread's side -----------------------------------------------------------

struct Registry {
    Registry() {
        // The dispatcher's queue must outlive this registry and its worker thread, which posts to it.
        MainThreadDispatcher::PendingCount();
    }

    std::unordered_map<uint64_t, Promise<WebResponse>> pending;
    uint64_t nextId = 1;
    std::unique_ptr<Worker> worker;  // destroyed (joined) before the dispatcher's queue
};

Registry& TheRegistry();

// A world reset drops what the old world asked for; nothing of it is delivered any more.
void AbandonAll() {
    auto& registry = TheRegistry();
    std::vector<uint64_t> ids;
    for (auto& [id, promise] : registry.pending) ids.push_back(id);
    registry.pending.clear();
    if (registry.worker && !ids.empty()) registry.worker->Abort(std::move(ids));
}

Registry& TheRegistry() {
    static Registry registry;
    static bool hooked = [] {
        World::AddResetHook(&AbandonAll);
        return true;
    }();
    (void)hooked;
    return registry;
}

void Settle(Outcome outcome) {
    auto& pending = TheRegistry().pending;
    auto it = pending.find(outcome.id);
    if (it == pending.end()) return;  // cancelled or abandoned meanwhile
    // The promise is taken out of the map before it settles, so a handler that runs meanwhile can
    // start or cancel requests without disturbing this entry.
    Promise<WebResponse> promise = it->second;
    pending.erase(it);
    if (outcome.ok) {
        promise.Resolve(WebResponse{.status = outcome.status, .text = std::move(outcome.text)});
    } else {
        promise.Reject(Error::Of<WebRequestError>(outcome.kind, std::move(outcome.detail)));
    }
}

// The way back for every outcome, called on the worker thread and, when no worker could be set up,
// by Send on the main thread.
void CompleteOnMainThread(Outcome outcome) {
    MainThreadDispatcher::Post([outcome = std::move(outcome)]() mutable { Settle(std::move(outcome)); });
}

Promise<WebResponse> Send(Job job, const WebRequestOptions& options) {
    auto& registry = TheRegistry();
    Promise<WebResponse> promise;
    // Ids are not reused, so the late outcome of a cancelled request cannot settle a newer one.
    job.id = registry.nextId++;
    job.connectTimeoutMs = Milliseconds(options.connectTimeout, WebRequestOptions::defaultConnectTimeout);
    job.timeoutMs = Milliseconds(options.timeout, WebRequestOptions::defaultTimeout);
    registry.pending.emplace(job.id, promise);
    if (!registry.worker) registry.worker = std::make_unique<Worker>();
    if (registry.worker->ready()) {
        registry.worker->Submit(std::move(job));
    } else {
        // Fails through the dispatcher rather than at once, so the caller has the promise in hand
        // before it rejects. The unready worker is kept, and later requests fail alike until
        // Shutdown discards it.
        CompleteOnMainThread(
            {.id = job.id, .kind = WebErrorKind::Network, .detail = "web requests are unavailable"});
    }
    return promise;
}

}  // namespace

// ---- WebRequest -----------------------------------------------------------------------

Promise<WebResponse> WebRequest::Get(std::string url, WebRequestOptions options) {
    return Send(Job{.url = std::move(url)}, options);
}

Promise<WebResponse> WebRequest::PostForm(std::string url, const WebForm& form, WebRequestOptions options) {
    return Send(Job{.url = std::move(url), .post = true, .body = form.Encode()}, options);
}

void WebRequest::CancelAll() {
    auto& registry = TheRegistry();
    // Emptying the map first means that requests made by the reject handlers land in a fresh map
    // and are not cancelled by this loop. The clear() is needed because a moved-from map has no
    // guaranteed content.
    auto cancelled = std::move(registry.pending);
    registry.pending.clear();
    std::vector<uint64_t> ids;
    for (auto& [id, promise] : cancelled) ids.push_back(id);
    if (registry.worker && !ids.empty()) registry.worker->Abort(ids);
    // In submission order, so callers see their requests end in the order they made them.
    std::sort(ids.begin(), ids.end());
    // Sorting by id gives submission order since Send hands ids out in rising order; the unordered
    // map has no order of its own.
    for (uint64_t id : ids)
        cancelled.at(id).Reject(Error::Of<WebRequestError>(WebErrorKind::Cancelled, "shutting down"));
}

void WebRequest::Shutdown() {
    CancelAll();
    // Destroying the worker joins its thread, so this blocks until its current pass ends.
    TheRegistry().worker.reset();
}

size_t WebRequest::PendingCount() {
    return TheRegistry().pending.size();
}

}  // namespace engine
