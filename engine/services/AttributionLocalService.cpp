/*
 * Records analytics reports as JSON lines appended to a file in the data folder. Events and
 * revenue pass the started and forgotten checks in Reporting, then Append stamps the time and
 * writes the line. The advertising id is resolved on first use and cached, and the device id is
 * hashed from it. Answers to id lookups travel from a worker thread to the main thread and are
 * dropped once the service is gone.
 */
#include "engine/services/AttributionLocalService.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/MainThreadDispatcher.h"

namespace engine {
namespace {

constexpr const char* kAdvertisingIdFile = "advertising_id";

// Accepts lower-case hex only, the form NewUuid prints. Stored text with a trailing newline has 37
// characters and fails, which makes AdvertisingId create a new id.
bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

std::string NewUuid() {
    RandomGenerator random;  // from the system's entropy
    char text[37];
    uint32_t w[4] = {random.NextUInt(), random.NextUInt(), random.NextUInt(), random.NextUInt()};
    // Sets the first digit of the third group: 0x12345678 becomes 0x12344678 and prints as
    // 1234-4678.
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    // Fixes the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // variant 1
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xFFFFu,
                  w[2] >> 16, w[2] & 0xFFFFu, w[3]);
    return text;
}

uint64_t Fnv1a(const std::string& text, uint64_t hash) {
    // Looping over unsigned char keeps bytes above 127 from being sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string Now() {
    return Clock::UtcNow().ToIso8601();
}

}  // namespace

AttributionLocalService::AttributionLocalService(AttributionLocalSettings settings)
    : settings_(std::move(settings)) {}

AttributionLocalService::~AttributionLocalService() {
    // Released before the joins, so an answer still queued for the main thread finds its weak
    // pointer expired. The joins are required because destroying a joinable std::thread terminates
    // the process.
    lifetime_.reset();
    for (auto& lookup : lookups_) lookup.join();
}

std::filesystem::path AttributionLocalService::FilePath() {
    return DataFolder::Get() / kFileName;
}

void AttributionLocalService::Start(const AttributionConfig& config) {
    // A second call leaves the first configuration in force.
    if (started_) {
        Log::Warning("Attribution: the SDK is started already");
        return;
    }
    // started_ stays false here, so a later call with a token can still start the service.
    if (config.appToken.empty()) {
        Log::Error("Attribution: no app token is set; the SDK stays stopped");
        return;
    }
    if (config.secret.empty()) Log::Warning("Attribution: no app secret is set; reports go unsigned");
    config_ = config;
    started_ = true;
    Log::Info(std::string("Attribution: started in the ") + ToString(config.environment) + " environment");
    Json line{{"kind", "start"}, {"environment", ToString(config.environment)}};
    Append(std::move(line));
}

// After ForgetMe reports are dropped silently; before Start each drop logs a warning naming
// `what`.
bool AttributionLocalService::Reporting(const char* what) const {
    if (forgotten_) return false;  // the user asked to be forgotten: nothing more leaves the device
    if (!started_) {
        Log::Warning(std::string("Attribution: ") + what + " before the SDK started; dropped");
        return false;
    }
    return true;
}

void AttributionLocalService::TrackEvent(const AttributionEvent& event) {
    if (!Reporting("an event")) return;
    if (event.token.empty()) {
        Log::Warning("Attribution: an event without a token; dropped");
        return;
    }
    Json line{
        {"kind", "event"}, {"token", event.token}, {"parameters", Parameters(event.callbackParameters)}};
    Append(std::move(line));
}

void AttributionLocalService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    if (!Reporting("an ad revenue")) return;
    Json line{{"kind", "ad_revenue"},           {"source", revenue.source},
              {"revenue", revenue.revenue},     {"currency", revenue.currency},
              {"network", revenue.network},     {"ad_unit", revenue.adUnit},
              {"placement", revenue.placement}, {"parameters", Parameters(revenue.callbackParameters)}};
    Append(std::move(line));
}

void AttributionLocalService::GetAdvertisingId(std::function<void(const std::string&)> callback) {
    if (!callback || !settings_.advertisingIdAvailable) return;
    // Resolved on the calling thread, so the lookup thread works on its own copies and touches no
    // member.
    std::string id = AdvertisingId();
    std::weak_ptr<int> alive = lifetime_;
    // A negative delay counts as zero.
    auto delay = std::chrono::duration<double>(std::max(0.0f, settings_.advertisingIdDelay));
    // Like a device lookup: another thread answers, the answer runs on the main thread.
    lookups_.emplace_back([alive, delay, id = std::move(id), callback = std::move(callback)]() mutable {
        std::this_thread::sleep_for(delay);
        MainThreadDispatcher::Post([alive, id = std::move(id), callback = std::move(callback)] {
            if (!alive.expired()) callback(id);
        });
    });
}

// Two hashes of the advertising id with different starting values give 32 hex digits, so the same
// advertising id gives the same device id.
std::string AttributionLocalService::GetDeviceId() const {
    if (!started_) return {};
    std::string id = AdvertisingId();
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(id, 0xcbf29ce484222325ull)),
                  static_cast<unsigned long long>(Fnv1a(id, 0x84222325cbf29ce4ull)));
    return text;
}

// The paused state is tracked even before Start or after ForgetMe; only the line is held back.
// Repeated calls write nothing.
void AttributionLocalService::OnPause() {
    if (paused_) return;
    paused_ = true;
    if (started_ && !forgotten_) Append(Json{{"kind", "pause"}});
}

void AttributionLocalService::OnResume() {
    if (!paused_) return;
    paused_ = false;
    if (started_ && !forgotten_) Append(Json{{"kind", "resume"}});
}

void AttributionLocalService::ForgetMe() {
    if (forgotten_) return;
    // Append checks no flags itself, so each caller decides whether a line may be written.
    if (started_) Append(Json{{"kind", "forget_me"}});
    forgotten_ = true;
    Log::Info("Attribution: the user asked to be forgotten; nothing more is reported");
}

// Tries the cached id, then the settings, then the stored file, and creates one last. The result
// is cached in a mutable member, which lets const methods call this.
std::string AttributionLocalService::AdvertisingId() const {
    if (!advertisingId_.empty()) return advertisingId_;
    if (!settings_.advertisingId.empty()) return advertisingId_ = settings_.advertisingId;
    auto file = DataFolder::Get() / kAdvertisingIdFile;
    auto stored = AtomicFile::Read(file);
    if (stored && IsUuid(*stored)) return advertisingId_ = *stored;
    advertisingId_ = NewUuid();
    std::string error;
    // If the write fails, the new id still serves this object from the cache but is not kept for a
    // later run.
    if (!AtomicFile::Write(file, advertisingId_, &error))
        Log::Error("Attribution: cannot keep the advertising id: " + error);
    return advertisingId_;
}

Json AttributionLocalService::Parameters(const std::vector<AttributionParameter>& parameters) {
    // Starts as an array, so a report without parameters carries an empty list.
    Json list = Json::array();
    for (const auto& p : parameters)
        list.push_back(Json::array({p.key, p.value ? Json(*p.value) : Json(nullptr)}));
    return list;
}

void AttributionLocalService::Append(Json line) {
    line["time"] = Now();
    auto path = FilePath();
    // Append mode keeps the lines of earlier runs, and binary mode keeps the line ending a single
    // '\n' on Windows.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    out.flush();
    // A failed open, write or flush shows up here, and the line is lost. Only the first of a run
    // of failures is logged; a successful write arms the message again.
    if (!out) {
        if (!writeFailing_) Log::Error("Attribution: cannot write " + path.string());
        writeFailing_ = true;
        return;
    }
    writeFailing_ = false;
}

}  // namespace engine
