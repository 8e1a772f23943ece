/*
 * Reports the store's outcome with the base values; the result follows them in the tracked record
 * but comes before them in the log text.
 */
#include "game/services/analytics/StoreEvent.h"

namespace Brontavel::Analytics {

std::string StoreEvent::ToString() const {
    return "StoreEvent. result: " + EnumExtensions::ToStringValue(state) + ", " + BaseEvent::ToString();
}

void StoreEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    event.AddCallbackParameter("result", EnumExtensions::ToStringValue(state));
    Track(event);
}

}  // namespace Brontavel::Analytics
