/*
 * Both entry points share one slot, built on first use, which creates a SocialLoginLocalService
 * when Get finds no installed service.
 */
#include "engine/services/SocialLogin.h"

#include "engine/services/ServiceSlot.h"
#include "engine/services/SocialLoginLocalService.h"

namespace engine {
namespace {

ServiceSlot<SocialLogin>& Slot() {
    static ServiceSlot<SocialLogin> slot([] { return std::make_unique<SocialLoginLocalService>(); });
    return slot;
}

}  // namespace

SocialLogin& SocialLogin::Get() { return Slot().Get(); }
void SocialLogin::SetCurrent(SocialLogin* sdk) { Slot().SetCurrent(sdk); }

}  // namespace engine
