/*
 * Pulls the object towards the current knife's centre of mass, a step each frame. Follow starts
 * the routine, which reads the curve at the elapsed time and looks the knife up afresh, so a knife
 * swapped midway becomes the new target. Awake has to run first, because without the cached
 * transform no step is taken.
 */
#include "game/knife/KnifeFollower.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

void KnifeFollower::Awake() {
    cachedTransform = transform();
}

void KnifeFollower::Follow() {
    StartRoutine(FollowRoutine());
}

engine::Routine KnifeFollower::FollowRoutine() {
    float progress = 0.0f;
    const double start = engine::Time::time;
    while (progress <= 1.0f) {
        progress = followSpeed.Evaluate(static_cast<float>(engine::Time::time - start));
        KnifeController* controller = knifeController.get();
        Knife* knife = controller ? controller->GetKnife() : nullptr;
        engine::RigidBody* body = knife ? knife->rigidbody.get() : nullptr;
        engine::Transform* own = cachedTransform.get();
        // A frame without a knife (between a knife's end and the next) moves nothing.
        if (body && own) {
            const engine::Vector3 target = body->worldCenterOfMass();
            // The blend starts from the present position, so steps compound: at progress 0.5, a
            // still knife 8 units away is 4 away after one frame and 2 after the next.
            own->SetPosition(engine::Vector3::Lerp(own->position(), target, std::clamp(progress, 0.0f, 1.0f)));
        }
        co_await engine::NextFrame();
    }
}

void KnifeFollower::Reflect(engine::TypeBuilder<KnifeFollower>& t) {
    t.Base<engine::Behaviour>()
        .Field("followSpeed", &KnifeFollower::followSpeed)
        .Inject("knifeController", &KnifeFollower::knifeController);
}

REFLECT_TYPE(KnifeFollower);
