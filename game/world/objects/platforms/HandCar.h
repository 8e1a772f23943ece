#pragma once
// A cart that advances one step towards its target each time a knife sticks into its push
// button, with a press-and-release animation of the button.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/world/objects/CollisionInfo.h"

namespace engine {
class ParticleSystem;
class RigidBody;
class Transform;
}  // namespace engine
class CollisionObject;

class HandCar : public engine::Behaviour {
public:
    float buttonDownSpeed = 0.0f;  // press progress per second
    float buttonUpSpeed = 0.0f;    // release progress per second
    engine::Vector3 buttonUpPos;   // local
    engine::Vector3 buttonDownPos;
    float moveValue = 1.0f;
    float moveSpeed = 1.0f;
    engine::AnimationCurve moveCurve;
    engine::Ref<engine::Transform> buttonRoot;
    engine::Ref<CollisionObject> pushButton;
    engine::Vector2 targetPos;  // offset from the body's start position
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<engine::ParticleSystem> moveRightEffect;
    engine::Ref<engine::ParticleSystem> moveLeftEffect;

    void Awake() override;
    void HandleKnifeCollision(CollisionInfo info);
    engine::Routine MoveRoitine(float moveDelta);
    engine::Routine ButtonMoveRoutine();
    // Plays the effect of the side d points to along the cart's right; none for no direction.
    void PlayMoveEffect(engine::Vector3 d);

    engine::Vector2 WorldStartPos() const { return worldStartPos; }

    static void Reflect(engine::TypeBuilder<HandCar>& t);

private:
    engine::Routine PressTo(engine::Vector3 from, engine::Vector3 to, float speed);

    engine::RoutineHandle buttonMoveRoutine;
    engine::Vector2 worldStartPos;
};
