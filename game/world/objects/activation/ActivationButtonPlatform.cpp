/*
 * Puts a movement in front of the base class's switching. Activate starts a routine that moves the
 * body step by step and then runs the base activation, which sets activated. Until then a further
 * contact restarts the move from where the plate is.
 */
#include "game/world/objects/activation/ActivationButtonPlatform.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

void ActivationButtonPlatform::Activate() {
    if (activated) return;
    StopAllRoutines();  // a running move and pending delayed activations
    StartRoutine(Move(onPosition, true));
}

void ActivationButtonPlatform::Deactivate(engine::GameObject* /*deactivator*/) {
    if (!activated) return;
    StopAllRoutines();
    StartRoutine(Move(offPosition, false));
    // Cleared without waiting for the plate to reach rest, so a contact on the way back can press
    // it again.
    activated = false;
}

engine::Routine ActivationButtonPlatform::Move(engine::Vector3 target, bool activateOnArrival) {
    engine::RigidBody* body = movingPlatform.get();
    if (body) {
        // The path is kept in local space and converted to world space at each step, so it follows
        // the button if that moves.
        const engine::Vector3 start = transform()->InverseTransformPoint(body->position());
        // At speed 2 with a 0.02 s step, progress grows by 0.04, so a move takes about half a
        // second whatever the distance left.
        if (speed > 0.0f) {
            // No final snap: the plate stops at the last fraction reached that was not above 1.
            for (float progress = 0.0f; progress <= 1.0f; progress += engine::Time::fixedDeltaTime * speed) {
                MoveBodyTo(start + (target - start) * std::clamp(progress, 0.0f, 1.0f));
                co_await engine::WaitForFixedUpdate();
            }
        } else {
            // Without a speed the plate would never arrive and the switch never fire.
            MoveBodyTo(target);
        }
    }
    // Names the base version, since a plain Activate() would come back to this class and start the
    // move again.
    if (activateOnArrival) ActivationPlatform::Activate();
}

void ActivationButtonPlatform::MoveBodyTo(engine::Vector3 localPosition) {
    if (engine::RigidBody* body = movingPlatform.get()) body->MovePosition(transform()->TransformPoint(localPosition));
}

void ActivationButtonPlatform::Reflect(engine::TypeBuilder<ActivationButtonPlatform>& t) {
    t.Base<ActivationPlatform>()
        .Field("movingPlatform", &ActivationButtonPlatform::movingPlatform)
        .Field("offPosition", &ActivationButtonPlatform::offPosition)
        .Field("onPosition", &ActivationButtonPlatform::onPosition)
        .Field("speed", &ActivationButtonPlatform::speed);
}

REFLECT_TYPE(ActivationButtonPlatform);
