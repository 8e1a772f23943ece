/*
 * Extends a telescopic arm each frame by moving its end piece and stretching its middle by the
 * same length, limited by the distance of the sensor's last hit.
 */
#include "game/world/objects/platforms/TelescopicObjectController.h"

#include <algorithm>

#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Transform.h"
#include "game/world/triggers/PhysicsCastSensor.h"

void TelescopicObjectController::Update() {
    // Without a sensor the reach is 0 and the arm stays drawn in.
    const float reach = raycastSensor ? raycastSensor->LastCastHit().distance : 0.0f;
    // Length 2 times multiplier 3 asks for 6; a hit at 4 cuts it to 4. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    const float l = std::clamp(length * multiplier, 0.0f, std::max(reach, 0.0f));
    if (engine::Transform* end = endObject.get())
        end->SetLocalPosition(posOffset + moveAxis.normalized() * l);
    // Uses the axis as given, not normalised: axis (0, 1, 0) and l = 4 scale the arm to (1, 5, 1).
    if (engine::Transform* arm = telescopeObject.get())
        arm->SetLocalScale(engine::Vector3::one() + moveAxis * l);
}

void TelescopicObjectController::Reflect(engine::TypeBuilder<TelescopicObjectController>& t) {
    t.Base<engine::Behaviour>()
        .Field("length", &TelescopicObjectController::length)
        .Field("multiplier", &TelescopicObjectController::multiplier)
        .Field("posOffset", &TelescopicObjectController::posOffset)
        .Field("moveAxis", &TelescopicObjectController::moveAxis)
        .Field("telescopeObject", &TelescopicObjectController::telescopeObject)
        .Field("endObject", &TelescopicObjectController::endObject)
        .Field("raycastSensor", &TelescopicObjectController::raycastSensor);
}

REFLECT_TYPE(TelescopicObjectController);
