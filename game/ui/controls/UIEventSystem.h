#pragma once
// UIEventSystem: lets one button click be pending at a time. While a click is pending (for less
// than EVENT_ACTUALITY_TIME of real time, and its button still active) every other click is
// ignored, so two buttons tapped in quick succession do not both act. Main thread only.
#include "engine/core/Object.h"
#include "game/ui/controls/IUIEventProvider.h"

class UIEventSystem {
public:
    static constexpr float EVENT_ACTUALITY_TIME = 1.0f;  // seconds a pending click blocks others

    // The provider whose click is pending; none once it is destroyed.
    static IUIEventProvider* CurrentEventProvider();
    // Setting a provider (not none) also stamps the time.
    static void SetCurrentEventProvider(IUIEventProvider* provider);
    // Real seconds since start-up when the current provider was set.
    static double EventStartTime();

    // A provider is set and still counts as live.
    static bool CurrentEventProviderIsActual();
    // The pending click is younger than EVENT_ACTUALITY_TIME and its provider is live.
    static bool CurrentEventIsActual();

private:
    struct State;
    static State& Get();
};
