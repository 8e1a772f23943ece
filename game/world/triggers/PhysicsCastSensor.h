#pragma once
// Casts its rays (or spheres) in order at most once per cool-down; the first hit wins.
#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Transform.h"
#include "game/core/SerializedRay.h"
#include "game/world/triggers/BaseSensor.h"

class PhysicsCastSensor : public BaseSensor {
public:
    bool DetectionStatus() const override { return detectionStatus; }
    const engine::RaycastHit& LastCastHit() const { return lastCastHit; }

    void Update() override;
    // One cast of every ray now.
    void Cast();

    static void Reflect(engine::TypeBuilder<PhysicsCastSensor>& t);

    uint32_t mask = 0;
    engine::QueryTriggerInteraction triggerInteraction = engine::QueryTriggerInteraction::UseGlobal;
    engine::Ref<engine::Transform> root;  // the rays' space when positionLocalSpace is off
    float castCoolDown = 0.0f;            // game seconds
    std::vector<SerializedRay> rays;
    bool positionLocalSpace = false;  // rays start at an offset from the sensor, unrotated
    bool useSpherecast = false;
    float sphereCastRadius = 0.1f;

private:
    bool CastRay(const SerializedRay& ray, engine::RaycastHit& hit) const;

    float lastCastTime = 0.0f;
    engine::RaycastHit lastCastHit;
    bool detectionStatus = false;
};
