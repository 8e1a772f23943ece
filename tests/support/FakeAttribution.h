#pragma once
// FakeAttribution: an attribution SDK for tests. It records every call in order; the
// advertising id is delivered only when the test says so (or never).
//
//   FakeAttribution attribution;               // the current SDK while it lives
//   ... game code sends ...
//   ASSERT_EQ(attribution.events().size(), 1u);
//   attribution.DeliverAdvertisingId("id-1");
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Attribution.h"

namespace testing_support {

class FakeAttribution : public engine::Attribution {
public:
    // makeCurrent: install as Attribution::Get() until destroyed.
    explicit FakeAttribution(bool makeCurrent = true);
    ~FakeAttribution() override;

    void Start(const engine::AttributionConfig& config) override;
    bool IsStarted() const override { return config_.has_value(); }
    void TrackEvent(const engine::AttributionEvent& event) override;
    void TrackAdRevenue(const engine::AttributionAdRevenue& revenue) override;
    void GetAdvertisingId(std::function<void(const std::string&)> callback) override;
    std::string GetDeviceId() const override;
    void OnPause() override;
    void OnResume() override;
    void ForgetMe() override;

    // Every call, in order: "Start", "TrackEvent(token)", "TrackAdRevenue(source)",
    // "GetAdvertisingId", "GetDeviceId", "OnPause", "OnResume", "ForgetMe".
    const std::vector<std::string>& calls() const { return calls_; }
    int Count(std::string_view name) const;  // calls whose text starts with name

    const std::optional<engine::AttributionConfig>& config() const { return config_; }
    const std::vector<engine::AttributionEvent>& events() const { return events_; }
    const std::vector<engine::AttributionAdRevenue>& revenues() const { return revenues_; }
    // The events with a token, in order.
    std::vector<engine::AttributionEvent> EventsWithToken(std::string_view token) const;
    void Clear();

    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }
    // Callbacks waiting for the advertising id.
    size_t pendingAdvertisingIdRequests() const { return idRequests_.size(); }
    // Answers every waiting request now, on the calling thread.
    void DeliverAdvertisingId(const std::string& id);

private:
    bool installed_ = false;
    std::optional<engine::AttributionConfig> config_;
    std::vector<engine::AttributionEvent> events_;
    std::vector<engine::AttributionAdRevenue> revenues_;
    std::vector<std::function<void(const std::string&)>> idRequests_;
    std::string deviceId_ = "fake-device-id";
    mutable std::vector<std::string> calls_;
};

}  // namespace testing_support
