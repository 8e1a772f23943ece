/*
 * Works out where the blade's edge points in the world and which objects carry its colliders.
 */
#include "game/knife/Blade.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"

engine::Vector3 Blade::Direction() const {
    const engine::GameObject* go = bladeObject.get();
    // Callers get a zero vector, not a unit direction, when there is no blade object.
    if (!go) return engine::Vector3::zero();
    const engine::Transform* t = go->transform();
    // For an unturned blade object, a rotation of 90 turns the edge from (1, 0, 0) to (0, 1, 0).
    return engine::Quaternion::AngleAxis(rotation, t->forward()) * t->right();
}

const std::vector<engine::Ref<engine::GameObject>>& Blade::CollidersObjects() {
    if (!collidersFound) {
        // Set even when the blade object is missing, so an empty result is kept too and colliders
        // added later are not noticed.
        collidersFound = true;
        if (engine::GameObject* go = bladeObject.get())
            collidersObjects = Knife::GetKnifeCollidersObjects(go);
    }
    return collidersObjects;
}

bool Blade::HasColliderObject(const engine::GameObject* object) {
    for (const auto& o : CollidersObjects())
        if (o.get() == object) return true;
    return false;
}

void Blade::Reflect(engine::TypeBuilder<Blade>& t) {
    t.Field("bladeObject", &Blade::bladeObject)
        .Field("rotation", &Blade::rotation)
        .Field("bladeStuckAngle", &Blade::bladeStuckAngle)
        .Field("maxStuckDepth", &Blade::maxStuckDepth)
        .Field("stuckDepthCurve", &Blade::stuckDepthCurve);
}
REFLECT_TYPE(Blade);
