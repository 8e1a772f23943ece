#pragma once
// The current implementation of a third-party service: one a test or the app
// installed, else a local default made on first use. A world reset drops both,
// so no fake or local service outlives the test that used it.
#include <functional>
#include <memory>

#include "engine/runtime/World.h"

namespace engine {

template <class Interface>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::unique_ptr<Interface>()> makeLocal) : makeLocal_(std::move(makeLocal)) {
        World::AddResetHook([this] {
            chosen_ = nullptr;
            local_.reset();
        });
    }
    Interface& Get() {
        if (chosen_) return *chosen_;
        if (!local_) local_ = makeLocal_();
        return *local_;
    }
    // Null goes back to the local default.
    void SetCurrent(Interface* service) { chosen_ = service; }

private:
    std::function<std::unique_ptr<Interface>()> makeLocal_;
    Interface* chosen_ = nullptr;
    std::unique_ptr<Interface> local_;
};

}  // namespace engine
