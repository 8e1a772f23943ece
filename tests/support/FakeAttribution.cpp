/*
 * Logs each SDK call as text in one shared list and keeps event and revenue payloads in lists
 * beside it. Advertising id requests are logged at once too, but their callbacks wait in a queue
 * until DeliverAdvertisingId hands them an id.
 */
#include "tests/support/FakeAttribution.h"

#include <utility>

namespace testing_support {

FakeAttribution::FakeAttribution(bool makeCurrent) : installed_(makeCurrent) {
    if (makeCurrent) Attribution::SetCurrent(this);
}

FakeAttribution::~FakeAttribution() {
    // An instance made with makeCurrent false leaves the current SDK alone here as well.
    if (installed_) Attribution::SetCurrent(nullptr);
}

void FakeAttribution::Start(const engine::AttributionConfig& config) {
    config_ = config;
    calls_.push_back("Start");
}

void FakeAttribution::TrackEvent(const engine::AttributionEvent& event) {
    events_.push_back(event);
    calls_.push_back("TrackEvent(" + event.token + ")");
}

void FakeAttribution::TrackAdRevenue(const engine::AttributionAdRevenue& revenue) {
    revenues_.push_back(revenue);
    calls_.push_back("TrackAdRevenue(" + revenue.source + ")");
}

void FakeAttribution::GetAdvertisingId(std::function<void(const std::string&)> callback) {
    calls_.push_back("GetAdvertisingId");
    // An empty callback is logged but not queued, so delivery never calls an empty function.
    if (callback) idRequests_.push_back(std::move(callback));
}

std::string FakeAttribution::GetDeviceId() const {
    calls_.push_back("GetDeviceId");
    return deviceId_;
}

void FakeAttribution::OnPause() {
    calls_.push_back("OnPause");
}
void FakeAttribution::OnResume() {
    calls_.push_back("OnResume");
}
void FakeAttribution::ForgetMe() {
    calls_.push_back("ForgetMe");
}

int FakeAttribution::Count(std::string_view name) const {
    int n = 0;
    // substr stops at the end of a shorter call, which then compares unequal. "Track" counts both
    // "TrackEvent(a)" and "TrackAdRevenue(b)".
    for (const auto& call : calls_) n += std::string_view(call).substr(0, name.size()) == name ? 1 : 0;
    return n;
}

std::vector<engine::AttributionEvent> FakeAttribution::EventsWithToken(std::string_view token) const {
    std::vector<engine::AttributionEvent> found;
    for (const auto& e : events_) {
        if (e.token == token) found.push_back(e);
    }
    return found;
}

// The config and the waiting id requests stay, so IsStarted keeps its answer.
void FakeAttribution::Clear() {
    calls_.clear();
    events_.clear();
    revenues_.clear();
}

void FakeAttribution::DeliverAdvertisingId(const std::string& id) {
    // Moved out first: a callback that asks for the id again joins the next delivery instead of
    // growing the list being looped over.
    auto waiting = std::move(idRequests_);
    idRequests_.clear();
    for (auto& callback : waiting) callback(id);
}

}  // namespace testing_support
