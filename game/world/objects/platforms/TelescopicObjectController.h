#pragma once
// An arm that extends along an axis up to the requested length, stopped by the obstacle its
// cast sensor last hit (kept retracted until the sensor first hits).
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace engine {
class Transform;
}
class PhysicsCastSensor;

class TelescopicObjectController : public engine::Behaviour {
public:
    float length = 0.0f;  // requested extension
    float multiplier = 1.0f;
    engine::Vector3 posOffset;  // local offset of the end object at zero extension
    engine::Vector3 moveAxis;   // local axis of extension; its length scales the stretch
    engine::Ref<engine::Transform> telescopeObject;
    engine::Ref<engine::Transform> endObject;
    engine::Ref<PhysicsCastSensor> raycastSensor;

    void SetMaxLength(float l) { length = l; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<TelescopicObjectController>& t);
};
