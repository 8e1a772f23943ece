#pragma once
// A body that travels to one target point, its move position, in the physics step. Modules
// steer it through MoveTo, StartMove and StopMove only; each kind says how it travels.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "game/world/mobs/BaseMob.h"

class MovingMob : public BaseMob {
public:
    // Constraint sets of the moving kinds (RigidbodyConstraints sums).
    static constexpr int ALIVE_CONSTRAINTS = 120;  // in the play plane, upright
    static constexpr int DEAD_CONSTRAINTS = 8;     // in the play plane, free to tumble

    float speed = 1.0f;

    bool IsMoveCompleted() const;
    engine::Vector3 MovePosition() const { return movePosition; }
    bool IsMoving() const { return isMoving; }
    int Constraints() const;
    void SetConstraints(int flags);
    engine::RigidBody* Rigidbody() const { return rigidbody.get(); }
    void SetRigidbody(engine::RigidBody* body) { rigidbody = body; }
    float MovingDistanceThresh() const { return movingDistanceThresh; }
    void SetMovingDistanceThresh(float thresh) { movingDistanceThresh = thresh; }

    // Refills the health, straightens the object and freezes it into the play plane.
    void OnEnable() override;
    void OnDisable() override {}
    // Loosens the constraints and stops: the wreck falls where it is.
    void OnDie() override;
    void FixedUpdate() override;

    virtual void MoveCycle(float /*deltaTime*/) {}
    // A dead body starts no move: StartMove and MoveTo leave the flag cleared after death.
    virtual void StartMove();
    virtual void MoveTo(engine::Vector3 position);
    // Keeps the target, so a later StartMove resumes towards it.
    virtual void StopMove();

    static void Reflect(engine::TypeBuilder<MovingMob>& t);

protected:
    // The point whose arrival IsMoveCompleted measures: the body's own object here.
    virtual engine::Vector3 BodyPosition() const;

    float movingDistanceThresh = 0.1f;
    engine::Ref<engine::RigidBody> rigidbody;
    bool isMoving = false;
    engine::Vector3 movePosition;
    bool dead_ = false;  // from OnDie to the next enable
};
