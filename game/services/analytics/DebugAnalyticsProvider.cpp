/*
 * Writes events to the log through their virtual ToString and never calls Send, so nothing reaches
 * the attribution SDK from here.
 */
#include "game/services/analytics/DebugAnalyticsProvider.h"

#include "engine/core/Log.h"

namespace Brontavel::Analytics {

void DebugAnalyticsProvider::SendEvent(IEvent& event) {
    engine::Log::Info("[Analytics] " + event.ToString());
}

engine::Promise<std::string> DebugAnalyticsProvider::GetUserId() {
    return engine::Promise<std::string>::Rejected();
}

}  // namespace Brontavel::Analytics
