/*
 * Maps life-cycle, trigger and collision callbacks to wired events through one lookup by id. The
 * callbacks go through Execute, which does nothing when no entry has the id. Updates have no
 * callback of their own: OnEnable starts a routine that raises them, and OnDisable stops it.
 */
#include "game/world/triggers/MonoBehaviourEventTrigger.h"

namespace MonoBehaviourEventSystem {

using Type = MonoBehaviourEventTriggerType;

MonoBehaviourEventTriggerEntry* MonoBehaviourEventTrigger::FindEntry(MonoBehaviourEventTriggerType id) {
    for (auto& entry : delegates)
        if (entry.eventId == id) return &entry;
    return nullptr;
}

void MonoBehaviourEventTrigger::Execute(MonoBehaviourEventTriggerType id) {
    if (MonoBehaviourEventTriggerEntry* entry = FindEntry(id)) entry->callback.Invoke();
}

void MonoBehaviourEventTrigger::Start() {
    Execute(Type::OnStart);
}

void MonoBehaviourEventTrigger::OnEnable() {
    Execute(Type::OnEnable);
    // The routine starts only if an update entry exists at this moment; one added later has to
    // wait for the next enabling.
    if (FindEntry(Type::OnUpdate)) {
        StopRoutine(updateRoutine);
        updateRoutine = StartRoutine(UpdateRoutine());
    }
}

void MonoBehaviourEventTrigger::OnDisable() {
    // Disabling alone would keep the routine, and each enable would add another.
    StopRoutine(updateRoutine);
    updateRoutine = {};
    Execute(Type::OnDisable);
}

void MonoBehaviourEventTrigger::OnCollisionEnter(const engine::Collision&) {
    Execute(Type::OnCollisionEnter);
}

void MonoBehaviourEventTrigger::OnTriggerEnter(engine::Collider*) {
    Execute(Type::OnTriggerEnter);
}

void MonoBehaviourEventTrigger::OnTriggerExit(engine::Collider*) {
    Execute(Type::OnTriggerExit);
}

engine::Routine MonoBehaviourEventTrigger::UpdateRoutine() {
    // The interval is fixed the first time a positive updateDelta is seen: changing it from 0.5 to
    // 2 later keeps 0.5. A value of 0 or less is not kept, so it is read again when the routine
    // next starts.
    if (!waitMade && updateDelta > 0.0f) {
        wfs = updateDelta;
        waitMade = true;
    }
    for (;;) {
        // Waits before invoking, so the first update event comes one interval or one frame after
        // enabling, not during it.
        if (waitMade)
            co_await engine::WaitForSeconds(wfs);
        else
            co_await engine::NextFrame();
        Execute(Type::OnUpdate);
    }
}

void MonoBehaviourEventTriggerEntry::Reflect(engine::TypeBuilder<MonoBehaviourEventTriggerEntry>& t) {
    t.Field("eventId", &MonoBehaviourEventTriggerEntry::eventId)
        .Field("callback", &MonoBehaviourEventTriggerEntry::callback);
}

void MonoBehaviourEventTrigger::Reflect(engine::TypeBuilder<MonoBehaviourEventTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("delegates", &MonoBehaviourEventTrigger::delegates)
        .Field("updateDelta", &MonoBehaviourEventTrigger::updateDelta);
}

}  // namespace MonoBehaviourEventSystem

REFLECT_TYPE_NAMED(MonoBehaviourEventSystem::MonoBehaviourEventTriggerEntry,
                   "MonoBehaviourEventTriggerEntry");
REFLECT_TYPE_NAMED(MonoBehaviourEventSystem::MonoBehaviourEventTrigger, "MonoBehaviourEventTrigger");
