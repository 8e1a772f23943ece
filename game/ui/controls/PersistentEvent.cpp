/*
 * Keeps two kinds of reaction apart: calls are plain data that copying and reflection carry, while
 * listeners belong to one event. Invoke runs both from locals and reads no member once the first
 * call has started.
 */
#include "game/ui/controls/PersistentEvent.h"

// The event assigned to keeps its own listeners.
PersistentEvent& PersistentEvent::operator=(const PersistentEvent& other) {
    calls = other.calls;
    return *this;
}

void PersistentEvent::AddPersistentCall(engine::Object* target, std::string method,
                                        engine::AnimationArgument argument) {
    PersistentCall call;
    call.target = engine::Ref<engine::Object>(target);
    call.method = std::move(method);
    call.argument = std::move(argument);
    calls.push_back(std::move(call));
}

void PersistentEvent::Invoke() {
    // The same list, not a copy: a listener that a persistent call adds still counts in this
    // raise.
    std::shared_ptr<engine::Event<>> listeners = listeners_;
    if (!calls.empty()) {
        // A copy: a call may destroy the holder, and these calls with it.
        const std::vector<PersistentCall> snapshot = calls;
        // A persistent call added meanwhile waits for the next Invoke.
        for (const PersistentCall& call : snapshot) call.Invoke();
    }
    listeners->Raise();
}

void PersistentEvent::Reflect(engine::TypeBuilder<PersistentEvent>& t) { t.Field("calls", &PersistentEvent::calls); }

REFLECT_TYPE(PersistentEvent);
