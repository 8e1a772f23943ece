/*
 * Cuts a load loose by removing the joint on its own object; the ropes listed in it are left as
 * they are.
 */
#include "game/world/objects/ropes/RopeSwingObject.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

void RopeSwingObject::Disconnect() {
    auto* joint = GetComponent<engine::ConfigurableJoint>();
    if (!joint) return;
    joint->SetConnectedBody(nullptr);
    // Gone at once rather than at the end of the frame.
    engine::DestroyImmediate(joint);
}

void RopeSwingObject::Reflect(engine::TypeBuilder<RopeSwingObject>& t) {
    t.Base<engine::Behaviour>().Field("ropes", &RopeSwingObject::ropes).Method("Disconnect", &RopeSwingObject::Disconnect);
}

REFLECT_TYPE(RopeSwingObject);
