/*
 * Adds rotationDelta to the current z angle after each wait and sets x and y to 0. The angle is
 * read back every step, so a restarted routine goes on from where the last one stood. At 30
 * degrees every 0.1 seconds a full turn takes 12 steps, about 1.2 seconds.
 */
#include "game/ui/tweens/UISpinnerAnimation.h"

#include "engine/runtime/Transform.h"

void UISpinnerAnimation::OnEnable() {
    StartRoutine(Spin());
}

engine::Routine UISpinnerAnimation::Spin() {
    const engine::WaitForSeconds wait(rotationDeltaTime);  // one wait object for every step
    for (;;) {
        co_await wait;
        const float z = transform()->localEulerAngles().z;
        transform()->SetLocalEulerAngles({0.0f, 0.0f, z + rotationDelta});
    }
}

void UISpinnerAnimation::Reflect(engine::TypeBuilder<UISpinnerAnimation>& t) {
    t.Base<engine::Behaviour>()
        .Field("rotationDelta", &UISpinnerAnimation::rotationDelta)
        .Field("rotationDeltaTime", &UISpinnerAnimation::rotationDeltaTime);
}

REFLECT_TYPE(UISpinnerAnimation);
