#pragma once
// Attribution: the attribution-analytics SDK as the game sees it. The phone build's SDK is a
// third party; the desktop and headless builds run AttributionLocalService, which writes what
// is reported to analytics.jsonl in the data folder; tests use a recording fake.
// Main thread only; the advertising id arrives on the main thread as well.
#include <functional>
#include <string>

#include "engine/services/AttributionAdRevenue.h"
#include "engine/services/AttributionConfig.h"
#include "engine/services/AttributionEvent.h"

namespace engine {

class Attribution {
public:
    Attribution() = default;
    virtual ~Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    // The SDK the game talks to: the one given to SetCurrent, else the process's local service.
    static Attribution& Get();
    // Not owned; null goes back to the local service. The world reset goes back too and drops
    // the local service, so each test starts from a fresh one.
    static void SetCurrent(Attribution* sdk);

    // Once; reports nothing before it. Needs an app token.
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;

    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;

    // The device's advertising id, later, on the main thread (looked up on another thread).
    // A device that limits ad tracking never calls back.
    virtual void GetAdvertisingId(std::function<void(const std::string&)> callback) = 0;
    // The attribution service's own id of this device; empty before Start.
    virtual std::string GetDeviceId() const = 0;

    // The application went to the background / came back.
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    // The privacy request to erase the user's data; the SDK reports nothing afterwards.
    virtual void ForgetMe() = 0;
};

}  // namespace engine
