/*
 * Keeps the downcast of the object's transform in m_rectTransform; a failed cast leaves it empty,
 * so the next call tries again.
 */
#include "game/ui/effects/RectTransformBehaviour.h"

#include "engine/ui/RectTransform.h"

engine::RectTransform* RectTransformBehaviour::RectTransform() {
    if (!m_rectTransform) m_rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return m_rectTransform.get();
}

void RectTransformBehaviour::Reflect(engine::TypeBuilder<RectTransformBehaviour>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(RectTransformBehaviour);
