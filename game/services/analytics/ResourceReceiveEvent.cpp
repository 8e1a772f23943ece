/*
 * Builds the single-resource events for receiving and spending. The shared base stores the fields
 * and SendAs writes them after the base values; each derived Send only supplies its own token. The
 * constructors taking a ResourceValue unpack it into the same amount and type as the ones taking
 * them separately.
 */
#include "game/services/analytics/ResourceReceiveEvent.h"

#include <utility>

namespace Brontavel::Analytics {

ResourceEvent::ResourceEvent(int amount, ResourceType resource, std::optional<std::string> reason,
                             std::optional<std::string> place, std::optional<std::string> addInfo)
    : amount(amount),
      resource(resource),
      reason(std::move(reason)),
      place(std::move(place)),
      addInfo(std::move(addInfo)) {}

// The token is the only mark of direction: the amount is written with the sign it was given, so
// receiving 50 and spending 50 both say "50".
void ResourceEvent::SendAs(const char* token) const {
    engine::AttributionEvent event = MakeEvent(token);
    event.AddCallbackParameter("amount", Text(amount))
        .AddCallbackParameter("resource", Text(resource))
        .AddCallbackParameter("reason", reason)
        .AddCallbackParameter("place", place)
        .AddCallbackParameter("add_info", addInfo);
    Track(event);
}

// The count comes first here because the base constructor takes the amount before the type.
ResourceReceiveEvent::ResourceReceiveEvent(const ResourceValue& value, std::optional<std::string> reason,
                                           std::optional<std::string> place,
                                           std::optional<std::string> addInfo)
    : ResourceEvent(value.count, value.resource, std::move(reason), std::move(place), std::move(addInfo)) {}

ResourceReceiveEvent::ResourceReceiveEvent(int amount, ResourceType resource,
                                           std::optional<std::string> reason,
                                           std::optional<std::string> place,
                                           std::optional<std::string> addInfo)
    : ResourceEvent(amount, resource, std::move(reason), std::move(place), std::move(addInfo)) {}

// TOKEN belongs to the derived class, which is why each twin has its own Send.
void ResourceReceiveEvent::Send() {
    SendAs(TOKEN);
}

ResourceSpendEvent::ResourceSpendEvent(const ResourceValue& value, std::optional<std::string> reason,
                                       std::optional<std::string> place, std::optional<std::string> addInfo)
    : ResourceEvent(value.count, value.resource, std::move(reason), std::move(place), std::move(addInfo)) {}

ResourceSpendEvent::ResourceSpendEvent(int amount, ResourceType resource, std::optional<std::string> reason,
                                       std::optional<std::string> place, std::optional<std::string> addInfo)
    : ResourceEvent(amount, resource, std::move(reason), std::move(place), std::move(addInfo)) {}

void ResourceSpendEvent::Send() {
    SendAs(TOKEN);
}

}  // namespace Brontavel::Analytics
