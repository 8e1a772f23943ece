#pragma once
// Keeps its object on the current knife's centre of mass, late in each frame.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

class KnifeController;

namespace engine {
class Transform;
}

class PlayerKnifePositionFollower : public engine::Behaviour {
public:
    engine::Ref<KnifeController> knifeController;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<PlayerKnifePositionFollower>& t);

private:
    engine::Ref<engine::Transform> cachedTransform;
};
