#pragma once
// Makes an object blink by switching its renderers on and off (the knife's invincibility).
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Renderer;
}

class Blinker : public engine::Behaviour {
public:
    static constexpr float BLINK_TIME = 0.06f;  // seconds between flips

    // Restarts the blink for duration seconds of game time; every renderer is on at the end.
    void PlayEffect(float duration);
    bool IsPlaying() const;

    void Awake() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<Blinker>& t);

private:
    engine::Routine BlinkRoutine(float duration);
    void SetVisible(bool visible);

    // Every renderer below the object, inactive ones included, found at creation.
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::RoutineHandle routine;
};
