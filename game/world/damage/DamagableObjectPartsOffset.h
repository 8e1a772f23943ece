#pragma once
// Poses an object's parts between two recorded poses by its remaining health, on each hit.
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "game/world/objects/DamageData.h"

class DamagableObject;

class DamagableObjectPartsOffset : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;
    // One entry per part, in the order of transforms.
    std::vector<engine::Vector3> initPositions;
    std::vector<engine::Vector3> endPositions;
    std::vector<engine::Quaternion> initRotations;
    std::vector<engine::Quaternion> endRotations;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DamagableObjectPartsOffset>& t);

private:
    void HandleDamaged(DamagableObject* damagable, DamageData damage);
};
