/*
 * Moves an object so that its own pivot point lands on a target at a given angle. The overloads
 * first reset the local rotation, one then tilts the object to a normal, and AlignOnto does the
 * shift and the turn.
 */
#include "game/world/geometry/CustomPivot.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/Transform.h"

engine::Vector3 CustomPivot::Position() const {
    return transform()->TransformPoint(localPosition);
}

void CustomPivot::MoveAndRotateTo(const CustomPivot& pivot) {
    // AlignOnto adds its turn to the current rotation, so without this reset repeated calls would
    // add up.
    transform()->SetLocalEulerAngles(engine::Vector3::zero());
    // The turn is the difference of the two angles: 90 here and 30 on the target pivot turn the
    // object by 60.
    AlignOnto(pivot.Position(), rotation - pivot.rotation);
}

void CustomPivot::MoveAndRotateTo(engine::Vector3 position) {
    transform()->SetLocalEulerAngles(engine::Vector3::zero());
    AlignOnto(position, rotation);
}

void CustomPivot::MoveAndRotateTo(engine::Vector3 position, engine::Vector3 upNormal) {
    engine::Transform* t = transform();
    t->SetLocalEulerAngles(engine::Vector3::zero());
    t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), upNormal));
    AlignOnto(position, rotation);
}

void CustomPivot::AlignOnto(engine::Vector3 target, float angle) {
    engine::Transform* t = transform();
    // Measured after the callers set the rotation, because turning the object moves its pivot
    // point.
    const engine::Vector3 own = t->TransformPoint(localPosition);
    // Only in the play plane: the object keeps its z.
    t->SetPosition(t->position() + engine::Vector3(target.x - own.x, target.y - own.y, 0.0f));
    t->RotateAround(target, t->forward(), angle);
}

void CustomPivot::Reflect(engine::TypeBuilder<CustomPivot>& t) {
    t.Base<engine::Behaviour>()
        .Field("localPosition", &CustomPivot::localPosition)
        .Field("rotation", &CustomPivot::rotation);
}

REFLECT_TYPE(CustomPivot);
