#include "engine/services/Advertising.h"

#include "engine/runtime/Player.h"
#include "engine/services/AdvertisingLocalNetwork.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

ServiceSlot<Advertising>& Slot() {
    Player::Get();  // made first, so it outlives the local network that removes its system at exit
    static ServiceSlot<Advertising> slot(
        [] { return std::make_unique<AdvertisingLocalNetwork>(AdvertisingNetworkSettings::FromConfig()); });
    return slot;
}

}  // namespace

Advertising& Advertising::Get() { return Slot().Get(); }
void Advertising::SetCurrent(Advertising* sdk) { Slot().SetCurrent(sdk); }

}  // namespace engine
