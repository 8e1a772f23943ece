#pragma once
// A 0..1 value shown as the object's height scale between two limits.
#include "engine/runtime/Component.h"

class ObjectScaleSlider : public engine::Behaviour {
public:
    float minScale = 0.0f;
    float maxScale = 1.0f;

    float Value() const { return m_value; }
    // Clamped to 0..1; the local y scale follows, x and z kept.
    void SetValue(float v);

    static void Reflect(engine::TypeBuilder<ObjectScaleSlider>& t);

private:
    float m_value = 0.0f;
};
