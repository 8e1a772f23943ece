#pragma once
// A component that keeps its own rectangle transform at hand: the base of windows, the
// interface root, the hint pointer and several display components.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

namespace engine {
class RectTransform;
}

class RectTransformBehaviour : public engine::Behaviour {
public:
    // The object's rectangle transform, looked up on first use; none on a plain transform.
    engine::RectTransform* RectTransform();

    static void Reflect(engine::TypeBuilder<RectTransformBehaviour>& t);

protected:
    engine::Ref<engine::RectTransform> m_rectTransform;
};
