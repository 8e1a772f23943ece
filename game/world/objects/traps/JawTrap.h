#pragma once
// A jaw trap that snaps shut on the first touch: after a reaction delay it jumps and closes, its
// damage trigger arms when the jaws meet, and a moment later it bursts into parts and pickups.
// It never re-arms.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableParticles.h"

class DestructableObjectPart;
class ResourcesSpawner;

namespace engine {
class Animator;
class GameObject;
class RigidBody;
}  // namespace engine

class JawTrap : public engine::Behaviour {
public:
    static constexpr float CLOSE_ANIM_DURATION = 0.1f;
    static int ANIMATOR_CLOSE_TRIGGER();  // the animator id of "Close"

    float jumpForce = 1.0f;
    engine::Ref<engine::GameObject> damageTrigger;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RigidBody> rigidbody;  // kinematic until the jump
    std::vector<engine::Ref<DestructableObjectPart>> parts;
    float destructionForce = 0.0f;
    float destructionForceRaduis = 0.0f;
    float reactionDelay = 1.0f;
    float destructionDelay = 0.0f;
    engine::Ref<PoolableParticles> destructionEffect;
    engine::Ref<ResourcesSpawner> resourcesSpawner;

    bool IsCharged() const { return isCharged; }
    void Close();
    // The close animation's event at the moment the jaws meet.
    void CloseAnimationEvent();

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<JawTrap>& t);

private:
    engine::Routine CloseRoutine();
    engine::Routine DestructionRoutine();

    bool isCharged = true;
    bool closing = false;  // the close routine has started
};
