/*
 * Splits a list of resources into single events and sends them one by one in list order. Both list
 * events share SendEach and differ only in the single event type they name. Three resources give
 * three tracked events; an absent or empty list gives none.
 */
#include "game/services/analytics/ResourcesReceiveEvent.h"

#include <utility>

#include "game/services/analytics/ResourceReceiveEvent.h"

namespace Brontavel::Analytics {
namespace {

template <class Single, class List>
void SendEach(const List& list) {
    if (!list.resources) return;
    for (const ResourceValue& value : *list.resources) {
        // The list's spendTarget becomes the single event's reason. The texts are copied for each
        // event, since the list is const and the next round needs them again.
        Single single(value, list.spendTarget, list.place, list.addInfo);
        // The singles are created here with zeroed base values, so the list's own must be copied
        // in before Send.
        single.SetBaseData(list.baseEventData);
        single.Send();
    }
}

}  // namespace

ResourcesReceiveEvent::ResourcesReceiveEvent(std::optional<std::vector<ResourceValue>> resources,
                                             std::optional<std::string> spendTarget,
                                             std::optional<std::string> place,
                                             std::optional<std::string> addInfo)
    : resources(std::move(resources)),
      spendTarget(std::move(spendTarget)),
      place(std::move(place)),
      addInfo(std::move(addInfo)) {}

void ResourcesReceiveEvent::Send() {
    SendEach<ResourceReceiveEvent>(*this);
}

ResourcesSpendEvent::ResourcesSpendEvent(std::optional<std::vector<ResourceValue>> resources,
                                         std::optional<std::string> spendTarget,
                                         std::optional<std::string> place, std::optional<std::string> addInfo)
    : resources(std::move(resources)),
      spendTarget(std::move(spendTarget)),
      place(std::move(place)),
      addInfo(std::move(addInfo)) {}

void ResourcesSpendEvent::Send() {
    SendEach<ResourceSpendEvent>(*this);
}

}  // namespace Brontavel::Analytics
