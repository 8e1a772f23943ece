#pragma once
// The start-up cover. It stays while anyone holds it (a blocker: any object, held once) and
// closes itself in the first late-frame pass that finds no holder left.
#include <optional>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class SplashScreen : public engine::Behaviour {
public:
    // Activates the splash and adds the blocker.
    void Open(const void* blocker);
    // Adds the blocker unless it is none or already held.
    void AddBlocker(const void* blocker);
    // Releases a held blocker, at once or after delay seconds of real time.
    void RemoveBlocker(const void* blocker, float delay = 0.0f);
    // Drops every blocker and deactivates the splash.
    void Close();

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<SplashScreen>& t);

private:
    bool Holds(const void* blocker) const;
    void Release(const void* blocker);
    engine::Routine RemoveBlockerRoutine(const void* blocker, float delay);

    std::optional<std::vector<const void*>> blockers;  // made on first use
};
