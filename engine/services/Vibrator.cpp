#include "engine/services/Vibrator.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

Vibrator& Vibrator::Get() {
    static Vibrator* vibrator = [] {
        auto* v = new Vibrator();  // never destroyed: callers may still ask while the process exits
        World::AddResetHook([v] {
            v->Clear();
            v->hasMotor_ = true;
        });
        return v;
    }();
    return *vibrator;
}

void Vibrator::Vibrate(int pattern) {
    if (!hasMotor_) return;
    requests_.push_back({pattern, Time::realtimeSinceStartup});
}

}  // namespace engine
