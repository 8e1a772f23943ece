/*
 * Routes the global SDK accessors to one process-wide slot.
 */
#include "engine/services/Attribution.h"

#include "engine/services/AttributionLocalService.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

ServiceSlot<Attribution>& Slot() {
    // Built on the first call; the lambda tells the slot how to make the local service.
    static ServiceSlot<Attribution> slot([] { return std::make_unique<AttributionLocalService>(); });
    return slot;
}

}  // namespace

Attribution& Attribution::Get() { return Slot().Get(); }
void Attribution::SetCurrent(Attribution* sdk) { Slot().SetCurrent(sdk); }

}  // namespace engine
