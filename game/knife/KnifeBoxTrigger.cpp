/*
 * Lays a trigger's box over the box collider of its parent object, changing nothing unless both
 * exist.
 */
#include "game/knife/KnifeBoxTrigger.h"

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

void KnifeBoxTrigger::AlignTriggerWithParent() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    auto* parentBox = parent->gameObject()->GetComponent<engine::BoxCollider>();
    auto* box = engine::ComponentCast<engine::BoxCollider>(Trigger());
    if (!parentBox || !box) return;
    transform()->SetLocalPosition(engine::Vector3::zero());
    // Centre and size are local values, so the boxes coincide only while this object has no local
    // rotation and unit scale; neither is reset here.
    box->SetCenter(parentBox->center());
    box->SetSize(parentBox->size());
}

void KnifeBoxTrigger::Reflect(engine::TypeBuilder<KnifeBoxTrigger>& t) {
    t.Base<KnifeTrigger>().Method("AlignTriggerWithParent", &KnifeBoxTrigger::AlignTriggerWithParent);
}

REFLECT_TYPE(KnifeBoxTrigger);
