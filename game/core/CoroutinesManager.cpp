/*
 * Runs routines for code without a component of its own by handing them to one shared component.
 * Run creates that component when needed, and a world reset forgets it so that the next Run makes
 * a new one.
 */
#include "game/core/CoroutinesManager.h"

#include "engine/runtime/World.h"
#include "game/core/MonoBehaviourInstancer.h"

REFLECT_TYPE(CoroutinesManager);

engine::RoutineHandle CoroutinesManager::Run(engine::Routine routine) {
    return InitRunner()->StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutinesManager::Run(engine::Routine routine, const engine::Object* subject) {
    return InitRunner()->StartRoutineFor(std::move(routine), subject);
}

void CoroutinesManager::Stop(engine::RoutineHandle handle) {
    // Without a live runner there is nothing to stop, and none is created for this.
    if (runner) runner->StopRoutine(handle);
}

CoroutinesManager* CoroutinesManager::InitRunner() {
    // A local static is initialised once, so the hook is added once however many runners are made.
    static bool hooked = [] {
        engine::World::AddResetHook([] {
            runner = nullptr;
            runnerInited = false;
        });
        return true;
    }();
    (void)hooked;
    // The reference is tested too, because the runner can be destroyed while the flag is still
    // true.
    if (!runnerInited || !runner) {
        runner = MonoBehaviourInstancer::Create<CoroutinesManager>();
        runnerInited = true;
    }
    return runner.get();
}
