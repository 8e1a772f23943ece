#include "game/ui/controls/ClickEvent.h"

ClickEvent& ClickEvent::operator=(const ClickEvent& other) {
    calls = other.calls;
    return *this;
}

void ClickEvent::Invoke() {
    std::shared_ptr<engine::Event<>> listeners = listeners_;
    if (!calls.empty()) {
        // A copy: a call may destroy the button, and these calls with it.
        const std::vector<PersistentCall> snapshot = calls;
        for (const PersistentCall& call : snapshot) call.Invoke();
    }
    listeners->Raise();
}

void ClickEvent::Reflect(engine::TypeBuilder<ClickEvent>& t) { t.Field("calls", &ClickEvent::calls); }

REFLECT_TYPE(ClickEvent);
