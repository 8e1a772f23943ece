#pragma once
// Editor tool: scales the collider shapes below it, and the positions of the transforms on the
// way to them, without touching any transform's scale; ResetScale undoes the last factor.
#include "engine/runtime/Component.h"

class CollidersScaler : public engine::Behaviour {
public:
    float scale = 1.0f;         // the factor to apply
    float currentScale = 1.0f;  // the factor last applied

    // A factor of 0 is refused: it could never be undone.
    void ApplyScale();
    void ResetScale();
    void Rescale(float factor);

    static void Reflect(engine::TypeBuilder<CollidersScaler>& t);
};
