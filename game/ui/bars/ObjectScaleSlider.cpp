/*
 * Turns a value from 0 to 1 into the object's local height, blending linearly between the two
 * limits.
 */
#include "game/ui/bars/ObjectScaleSlider.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/Transform.h"

void ObjectScaleSlider::Reflect(engine::TypeBuilder<ObjectScaleSlider>& t) {
    t.Field("minScale", &ObjectScaleSlider::minScale)
        .Field("maxScale", &ObjectScaleSlider::maxScale)
        .Field("m_value", &ObjectScaleSlider::m_value);
}
REFLECT_TYPE(ObjectScaleSlider);

void ObjectScaleSlider::SetValue(float v) {
    m_value = engine::Mathf::Clamp01(v);
    engine::Vector3 scale = transform()->localScale();
    // With limits 0.5 and 1.5, a value of 0.25 gives a y scale of 0.75.
    scale.y = engine::Mathf::Lerp(minScale, maxScale, m_value);
    transform()->SetLocalScale(scale);
}
