#pragma once
// A designer-placed anchor of the play plane: a local point and an angle about forward.
// A knife's pivot is aligned onto it so the knife always sits there in the same pose.
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class CustomPivot : public engine::Behaviour {
public:
    engine::Vector3 localPosition;
    float rotation = 0.0f;  // degrees about the play plane's forward axis

    // The pivot point in world space.
    engine::Vector3 Position() const;
    // Move and turn this pivot's object so the pivot lands on the target; the move is in
    // x-y only, and the turn is about the object's own forward axis around the target.
    void MoveAndRotateTo(const CustomPivot& pivot);
    void MoveAndRotateTo(engine::Vector3 position);
    void MoveAndRotateTo(engine::Vector3 position, engine::Vector3 upNormal);

    static void Reflect(engine::TypeBuilder<CustomPivot>& t);

private:
    void AlignOnto(engine::Vector3 target, float angle);
};
