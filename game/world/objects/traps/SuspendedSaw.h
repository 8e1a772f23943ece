#pragma once
// A spinning saw hanging from a rope that raises and lowers it between two lengths. Killed, it
// lets go of its swing, tears the rope where it was hit and falls, then switches off.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/IAttackData.h"
#include "game/world/objects/SceneEvent.h"

class DynamicRope;
class RopeSwingObject;

namespace engine {
class Transform;
}

class SuspendedSaw : public DamagableObject, public IAttackData {
public:
    int attackPower = 0;
    float minLength = 0.0f;
    float maxLength = 0.0f;
    float moveSpeed = 0.0f;  // progress per second of one length change
    engine::Vector3 rotatinonSpeed = engine::Vector3::zero();
    float startDelay = 0.0f;
    float changeDirectionDelay = 0.0f;
    engine::Ref<engine::Transform> rotationRoot;
    engine::Ref<DynamicRope> rope;
    engine::Ref<RopeSwingObject> swingObject;
    float destructionDelay = 0.0f;
    SceneEvent Destructed;

    int Attack() const override { return attackPower; }

    void OnDamage(DamageData damage) override;
    void OnDie() override;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SuspendedSaw>& t);

private:
    engine::Routine MoveRoutine();
    engine::Routine DeathRoutine();
    void SetAngleLimit(float limit);

    float defaultAngleLimit = 0.0f;
};
