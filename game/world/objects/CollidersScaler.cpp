/*
 * Multiplies the sizes and centres of colliders, and the local positions of the transforms between
 * them and this object, by one factor. ApplyScale and ResetScale both work through Rescale.
 * currentScale carries the factor from the first to the second, which applies its reciprocal.
 */
#include "game/world/objects/CollidersScaler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

void CollidersScaler::ApplyScale() {
    if (scale == 0.0f) {
        engine::Log::Warning("CollidersScaler: a scale of 0 cannot be undone on " + gameObject()->name());
        return;
    }
    Rescale(scale);
    // Just the latest factor is kept: after 2 and then 3, a reset divides by 3 and leaves the
    // shapes at twice their first size.
    currentScale = scale;
    scale = 1.0f;
}

void CollidersScaler::ResetScale() {
    // A factor of 4 is undone by 0.25. The field is reflected and may hold 0, which has no
    // reciprocal; the shapes then stay as they are.
    if (currentScale != 0.0f) Rescale(1.0f / currentScale);
    scale = 1.0f;
    currentScale = 1.0f;
}

void CollidersScaler::Rescale(float factor) {
    const std::vector<engine::Collider*> colliders =
        gameObject()->GetComponentsInChildren<engine::Collider>(true);
    // Colliders can share ancestors, so each transform is listed once; a duplicate would be
    // multiplied twice. This object is left out, so it stays in place.
    std::vector<engine::Transform*> moved;
    for (engine::Collider* c : colliders)
        for (engine::Transform* t = c->transform(); t && t != transform(); t = t->parent())
            if (std::find(moved.begin(), moved.end(), t) == moved.end()) moved.push_back(t);
    // Scaling each local offset scales the whole chain: offsets of 1 and 2 along one axis become 2
    // and 4 at factor 2, moving the collider from 3 to 6.
    for (engine::Transform* t : moved) t->SetLocalPosition(t->localPosition() * factor);
    for (engine::Collider* c : colliders) {
        if (auto* box = engine::ComponentCast<engine::BoxCollider>(c)) {
            box->SetSize(box->size() * factor);
            box->SetCenter(box->center() * factor);
        } else if (auto* capsule = engine::ComponentCast<engine::CapsuleCollider>(c)) {
            capsule->SetCenter(capsule->center() * factor);
            capsule->SetHeight(capsule->height() * factor);
            capsule->SetRadius(capsule->radius() * factor);
        } else if (auto* sphere = engine::ComponentCast<engine::SphereCollider>(c)) {
            sphere->SetCenter(sphere->center() * factor);
            sphere->SetRadius(sphere->radius() * factor);
        }
    }
}

void CollidersScaler::Reflect(engine::TypeBuilder<CollidersScaler>& t) {
    t.Base<engine::Behaviour>()
        .Field("scale", &CollidersScaler::scale)
        .Field("currentScale", &CollidersScaler::currentScale)
        .Method("ApplyScale", &CollidersScaler::ApplyScale)
        .Method("ResetScale", &CollidersScaler::ResetScale);
}

REFLECT_TYPE(CollidersScaler);
