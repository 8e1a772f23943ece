#pragma once
// Moves its object onto the current knife along a curve of progress over time, when asked (an
// entry point for events wired in the scene).
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class KnifeController;

namespace engine {
class Transform;
}

class KnifeFollower : public engine::Behaviour {
public:
    engine::AnimationCurve followSpeed;  // progress 0..1 over seconds
    engine::Ref<KnifeController> knifeController;

    void Follow();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<KnifeFollower>& t);

private:
    engine::Routine FollowRoutine();

    engine::Ref<engine::Transform> cachedTransform;
};
