/*
 * Start and the editor command share one method that writes the scaled centre to the body.
 */
#include "game/world/objects/RigidbodyCenterController.h"

#include "engine/runtime/Transform.h"

void RigidbodyCenterController::UpdateCenterOfMass() {
    // Only x counts: at scale (2, 3, 1) a centre of (0, 1, 0) becomes (0, 2, 0). center itself is
    // unchanged, so repeated calls do not add up.
    if (engine::RigidBody* body = rigidbody.get())
        body->SetCenterOfMass(center * transform()->localScale().x);
}

void RigidbodyCenterController::Reflect(engine::TypeBuilder<RigidbodyCenterController>& t) {
    t.Base<engine::Behaviour>()
        .Field("center", &RigidbodyCenterController::center)
        .Field("rigidbody", &RigidbodyCenterController::rigidbody)
        .Method("UpdateCenterOfMass", &RigidbodyCenterController::UpdateCenterOfMass);
}

REFLECT_TYPE(RigidbodyCenterController);
