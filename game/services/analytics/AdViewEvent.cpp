/*
 * Reports an ad view as an attribution event with four callback parameters. Both ends of a view
 * use the same TOKEN, so only the result parameter tells a start from a completion.
 */
#include "game/services/analytics/AdViewEvent.h"

#include <utility>

namespace Brontavel::Analytics {

AdViewEvent::AdViewEvent(int counter, std::string adType, std::string placement, std::string result)
    : counter(counter),
      adType(std::move(adType)),
      placement(std::move(placement)),
      result(std::move(result)) {}

void AdViewEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    event.AddCallbackParameter("counter", Text(counter))
        .AddCallbackParameter("ad_type", adType)
        .AddCallbackParameter("result", result)
        .AddCallbackParameter("placement", placement);
    Track(event);
}

}  // namespace Brontavel::Analytics
