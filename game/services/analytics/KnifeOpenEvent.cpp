/*
 * Sends the base values followed by the knife's id, which is handed over as an optional, even when
 * absent.
 */
#include "game/services/analytics/KnifeOpenEvent.h"

#include <utility>

namespace Brontavel::Analytics {

KnifeOpenEvent::KnifeOpenEvent(std::optional<std::string> knifeId) : knifeId(std::move(knifeId)) {}

void KnifeOpenEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    event.AddCallbackParameter("knife", knifeId);
    Track(event);
}

}  // namespace Brontavel::Analytics
