#pragma once
// Moves its object between two local positions by a lerp that code sets (a trap's blade).
// With animationOverride the position is applied late in the frame, after the frame's animation
// (added on top of it when additive), and the component stays on only while lerps come in.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class TransformLerper : public engine::Behaviour {
public:
    engine::Vector3 posOne = engine::Vector3::zero();
    engine::Vector3 posTwo = engine::Vector3::zero();
    bool animationOverride = false;
    bool additive = false;
    bool physicsAnimation = false;  // also hold the position at every physics step
    engine::Vector3 defPos = engine::Vector3::zero();  // the animation's rest local position
    engine::Ref<engine::Transform> addOutTransform;  // follows this object's world pose

    void Lerp(float t);

    void LateUpdate() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<TransformLerper>& t);

private:
    engine::Vector3 lerpPosition = engine::Vector3::zero();
    engine::Vector3 currentPosition = engine::Vector3::zero();
};
