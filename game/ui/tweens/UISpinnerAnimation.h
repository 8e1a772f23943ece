#pragma once
// A loading spinner that turns in steps on game time (it stands still while the game is
// paused). The routine dies with the object's deactivation; enabling starts a new one.
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class UISpinnerAnimation : public engine::Behaviour {
public:
    float rotationDelta = 30.0f;      // degrees a step
    float rotationDeltaTime = 0.1f;  // game seconds between steps

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<UISpinnerAnimation>& t);

private:
    engine::Routine Spin();
};
