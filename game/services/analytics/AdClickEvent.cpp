/*
 * Packs the click's counter and ad type into an attribution record made for TOKEN and hands it to
 * Track.
 */
#include "game/services/analytics/AdClickEvent.h"

#include <utility>

namespace Brontavel::Analytics {

AdClickEvent::AdClickEvent(int counter, std::string adType) : counter(counter), adType(std::move(adType)) {}

void AdClickEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    event.AddCallbackParameter("counter", Text(counter)).AddCallbackParameter("ad_type", adType);
    Track(event);
}

}  // namespace Brontavel::Analytics
