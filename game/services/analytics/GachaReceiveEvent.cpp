/*
 * Sends the base values followed by one parameter per resource, in list order; an absent or empty
 * list leaves the base values alone.
 */
#include "game/services/analytics/GachaReceiveEvent.h"

#include <utility>

namespace Brontavel::Analytics {

GachaReceiveEvent::GachaReceiveEvent(std::optional<std::vector<ResourceValue>> resources)
    : resources(std::move(resources)) {}

void GachaReceiveEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    AddResourceParameters(event, resources);
    Track(event);
}

}  // namespace Brontavel::Analytics
