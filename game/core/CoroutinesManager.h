#pragma once
// The shared runner of waiting routines for plain objects. It lives in the main
// scene, so its routines run on while level scenes load and unload.
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class CoroutinesManager : public engine::Behaviour {
public:
    static engine::RoutineHandle Run(engine::Routine routine);
    // As Run, and the routine ends, unresumed, once `subject` is destroyed: a component's work
    // that must go on while the component's object is inactive, but not outlive it.
    static engine::RoutineHandle Run(engine::Routine routine, const engine::Object* subject);
    // Stops a routine started with Run.
    static void Stop(engine::RoutineHandle handle);

    static void Reflect(engine::TypeBuilder<CoroutinesManager>& t) { t.Base<engine::Behaviour>(); }

private:
    // Creates the runner on first use, and again only if it was destroyed.
    static CoroutinesManager* InitRunner();

    static inline engine::Ref<CoroutinesManager> runner;
    static inline bool runnerInited = false;
};
