/*
 * Shifts an object's parts towards their end pose as health is lost. Awake subscribes to the
 * DamagableObject found on the same object, and each hit computes the poses afresh from current
 * health, so errors do not build up from hit to hit. Only Damaged is heard, so a heal shows at the
 * next hit.
 */
#include "game/world/damage/DamagableObjectPartsOffset.h"

#include <algorithm>
#include <cmath>
#include "engine/runtime/GameObject.h"

#include "engine/core/Mathf.h"
#include "game/world/damage/DamagableObject.h"

void DamagableObjectPartsOffset::Awake() {
    if (DamagableObject* damagable = GetComponent<DamagableObject>())
        damagable->Damaged.Subscribe(this, &DamagableObjectPartsOffset::HandleDamaged);
}

void DamagableObjectPartsOffset::HandleDamaged(DamagableObject* damagable, DamageData) {
    // Share of health lost, read after the hit was subtracted: 25 left of 100 gives 0.75. Without
    // the casts, integer division would drop the fraction. An overkill to -20 gives 1.2, which the
    // clamp below brings back to 1.
    const float t =
        1.0f - static_cast<float>(damagable->Health()) / static_cast<float>(damagable->MaxHealth());
    // A maximum of 0 divides 0 by 0; such an object is always dead, so it takes the end pose.
    const float k = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
    // Parts without both poses recorded are left where they are.
    const size_t count = std::min({transforms.size(), initPositions.size(), endPositions.size(),
                                   initRotations.size(), endRotations.size()});
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* part = transforms[i].get();
        // A missing part still occupies its index, so the parts after it keep matching their own
        // poses.
        if (!part) continue;
        part->SetLocalPosition(initPositions[i] + (endPositions[i] - initPositions[i]) * k);
        part->SetLocalRotation(engine::Quaternion::Lerp(initRotations[i], endRotations[i], k));
    }
}

void DamagableObjectPartsOffset::Reflect(engine::TypeBuilder<DamagableObjectPartsOffset>& t) {
    t.Base<engine::Behaviour>()
        .Field("transforms", &DamagableObjectPartsOffset::transforms)
        .Field("initPositions", &DamagableObjectPartsOffset::initPositions)
        .Field("endPositions", &DamagableObjectPartsOffset::endPositions)
        .Field("initRotations", &DamagableObjectPartsOffset::initRotations)
        .Field("endRotations", &DamagableObjectPartsOffset::endRotations);
}

REFLECT_TYPE(DamagableObjectPartsOffset);
