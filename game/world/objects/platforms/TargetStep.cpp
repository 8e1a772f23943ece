/*
 * Works out one limited step towards a target and plays it on a body, frame by frame.
 */
#include "game/world/objects/platforms/TargetStep.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"

using engine::Vector3;

TargetStep TargetStep::Towards(const engine::RigidBody& body, engine::Vector2 target, float length) {
    TargetStep step{body.position(), Vector3(target.x, target.y, 0.0f)};
    const Vector3 way = step.end - step.start;
    // With length 1, a target 3 units away is cut to 1, while one 0.4 away is reached exactly.
    if (length < way.magnitude()) step.end = step.start + way.normalized() * length;
    return step;
}

engine::Routine TargetStep::Run(engine::Ref<engine::RigidBody> body, TargetStep step,
                                const engine::AnimationCurve* curve, float speed) {
    float progress = 0.0f;
    while (curve && speed > 0.0f && progress <= 1.0f) {
        // Looked up again after each wait, since the body may be gone by then.
        engine::RigidBody* b = body.get();
        if (!b) co_return;
        b->MovePosition(
            Vector3::LerpUnclamped(step.start, step.end, std::clamp(curve->Evaluate(progress), 0.0f, 1.0f)));
        co_await engine::NextFrame();
        progress += engine::Time::deltaTime * speed;
    }
    // Lands exactly on the end, whatever value the curve finishes with.
    if (engine::RigidBody* b = body.get()) b->MovePosition(step.end);
}
