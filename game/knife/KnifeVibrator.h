#pragma once
// Makes a stuck knife quiver: its model wobbles about the contact point, more for a faster impact.
// A placement cuts a running wobble where it is; the next throw puts the model back.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/world/geometry/TransformPointData.h"

class Knife;
class CollisionMaterial;
struct CollisionInfo;

namespace engine {
class Transform;
}

class KnifeVibrator : public engine::Behaviour {
public:
    engine::Ref<Knife> knife;
    engine::Ref<engine::Transform> vibrationRoot;
    engine::AnimationCurve curve;  // wobble degrees over seconds
    float minCollisionSpeed = 1.0f;
    float maxCollisionSpeed = 1.0f;  // divides the speed above the minimum

    bool IsPlaying() const { return isPlaying; }
    // A stick (not into something damageable that is dead) starts a wobble.
    void Vibrate(const CollisionInfo& info);
    // 0 at or below the minimum speed, 1 from the minimum plus the maximum up.
    float Amplitude(float speed) const;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<KnifeVibrator>& t);

private:
    engine::Routine Wobble(engine::Vector3 point, engine::Vector3 axis, float speed);
    void HandleThrowed(Knife* knife, engine::Vector2 force, float spin, CollisionMaterial* surface);
    void HandlePlaced(TransformPointDataPtr point);
    void ResetRoot();

    bool isPlaying = false;
    engine::Vector3 initPos;
    engine::Quaternion initRot;
};
