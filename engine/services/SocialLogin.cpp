#include "engine/services/SocialLogin.h"

#include <memory>

#include "engine/runtime/World.h"
#include "engine/services/SocialLoginLocalService.h"

namespace engine {
namespace {

struct Current {
    SocialLogin* chosen = nullptr;
    std::unique_ptr<SocialLoginLocalService> local;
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

SocialLogin& SocialLogin::Get() {
    Current& current = TheCurrent();
    if (current.chosen) return *current.chosen;
    if (!current.local) current.local = std::make_unique<SocialLoginLocalService>();
    return *current.local;
}

void SocialLogin::SetCurrent(SocialLogin* sdk) {
    TheCurrent().chosen = sdk;
}

}  // namespace engine
