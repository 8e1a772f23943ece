#include "engine/services/Attribution.h"

#include <memory>

#include "engine/runtime/World.h"
#include "engine/services/AttributionLocalService.h"

namespace engine {
namespace {

struct Current {
    Attribution* chosen = nullptr;
    std::unique_ptr<AttributionLocalService> local;
    bool hooked = false;
};

Current& TheCurrent() {
    static Current current;
    if (!current.hooked) {
        current.hooked = true;
        World::AddResetHook([] {
            TheCurrent().chosen = nullptr;
            TheCurrent().local.reset();
        });
    }
    return current;
}

}  // namespace

Attribution& Attribution::Get() {
    Current& current = TheCurrent();
    if (current.chosen) return *current.chosen;
    if (!current.local) current.local = std::make_unique<AttributionLocalService>();
    return *current.local;
}

void Attribution::SetCurrent(Attribution* sdk) {
    TheCurrent().chosen = sdk;
}

}  // namespace engine
