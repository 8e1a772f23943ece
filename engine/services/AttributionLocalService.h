#pragma once
// AttributionLocalService: the attribution SDK of the desktop and headless builds. It appends
// everything reported as one JSON object per line to "analytics.jsonl" in the data folder, so a
// player or a test can read it back:
//   {"kind":"start","environment":"sandbox","time":"2026-01-02T10:00:00Z"}
//   {"kind":"event","token":"m3vqk9","parameters":[["total_knifes","1"],["add_info",null]],"time":...}
//   {"kind":"ad_revenue","source":...,"revenue":0.012,"currency":"USD","network":...,"ad_unit":...,
//    "placement":...,"parameters":[...],"time":...}
//   {"kind":"pause","time":...}, {"kind":"resume",...}, {"kind":"forget_me",...}
// Parameters are [key, value] pairs in the order added (keys may repeat; an absent value is null).
// The app token and the secret appear in no line and no log message.
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/services/Attribution.h"

namespace engine {

struct AttributionLocalSettings {
    // Empty: the device's own, made once and kept in "advertising_id" in the data folder.
    std::string advertisingId;
    float advertisingIdDelay = 0.05f;    // real seconds the lookup thread takes
    bool advertisingIdAvailable = true;  // false: a device that limits ad tracking (never answers)
};

class AttributionLocalService : public Attribution {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AttributionLocalService(AttributionLocalSettings settings = {});
    ~AttributionLocalService() override;  // waits for lookups still running; their answers are dropped

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
    void GetAdvertisingId(std::function<void(const std::string&)> callback) override;
    std::string GetDeviceId() const override;
    void OnPause() override;
    void OnResume() override;
    void ForgetMe() override;

    bool isPaused() const { return paused_; }
    bool isForgotten() const { return forgotten_; }
    // Where the lines go: the data folder's analytics.jsonl.
    static std::filesystem::path FilePath();

private:
    bool Reporting(const char* what) const;
    void Append(Json line);
    std::string AdvertisingId() const;
    static Json Parameters(const std::vector<AttributionParameter>& parameters);

    AttributionLocalSettings settings_;
    AttributionConfig config_;
    bool started_ = false;
    bool paused_ = false;
    bool forgotten_ = false;
    bool writeFailing_ = false;
    mutable std::string advertisingId_;  // looked up on first use
    // Answers posted from lookup threads run only while this lives.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    std::vector<std::thread> lookups_;
};

}  // namespace engine
