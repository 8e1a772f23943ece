/*
 * Links a component to its owning object, the world and the routine scheduler. SetEnabled stores
 * the flag first and then asks the world for the matching callback if one is due. Routines are
 * handed to the main scheduler with this behaviour as their owner, the same pointer
 * StopAllRoutines later passes.
 */
#include "engine/runtime/Component.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Needs an owning object, as does CompareTag; transform() also accepts a component that has none.
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) { t.Base<Component>().Field("enabled", &Behaviour::enabled_); }

namespace {
Behaviour::AwakeHook& AwakeHookSlot() {
    // A function-local static is initialised on first use, so the hook can be set even during
    // another file's static initialisation.
    static Behaviour::AwakeHook hook = nullptr;
    return hook;
}
}  // namespace

void Behaviour::SetBeforeAwake(AwakeHook hook) { AwakeHookSlot() = hook; }

Behaviour::AwakeHook Behaviour::beforeAwake() { return AwakeHookSlot(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    auto& world = World::Get();
    // The new flag is already stored, so it holds even when no callback is due: on an inactive
    // object, outside the live world or before Awake.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !world.IsLive(gameObject()) || !awoken_) return;
    if (enabled) world.CallOnEnable(this);
    else world.CallOnDisable(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return StartRoutineFor(std::move(routine), nullptr);
}

RoutineHandle Behaviour::StartRoutineFor(Routine routine, const Object* subject) {
    // Deactivation stops an object's routines; one started while inactive would never be stopped.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("Routine not started: '" + (gameObject() ? gameObject()->name() : name()) + "' is inactive");
        return {};
    }
    return RoutineScheduler::Main().Start(std::move(routine), this, subject);
}

void Behaviour::StopRoutine(RoutineHandle handle) { RoutineScheduler::Main().Stop(handle); }

void Behaviour::StopAllRoutines() { RoutineScheduler::Main().StopAll(this); }

}  // namespace engine
