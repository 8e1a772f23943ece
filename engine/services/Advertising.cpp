#include "engine/services/Advertising.h"

#include <memory>

#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "engine/services/AdvertisingLocalNetwork.h"

namespace engine {
namespace {

struct Current {
    Advertising* chosen = nullptr;
    std::unique_ptr<AdvertisingLocalNetwork> local;
    bool hooked = false;
};

Current& TheCurrent() {
    Player::Get();  // made first, so it outlives the local network that removes its system at exit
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

Advertising& Advertising::Get() {
    Current& current = TheCurrent();
    if (current.chosen) return *current.chosen;
    if (!current.local)
        current.local = std::make_unique<AdvertisingLocalNetwork>(AdvertisingNetworkSettings::FromConfig());
    return *current.local;
}

void Advertising::SetCurrent(Advertising* sdk) {
    TheCurrent().chosen = sdk;
}

}  // namespace engine
