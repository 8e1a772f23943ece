#pragma once
// Whether a given renderer is on screen now.
#include "engine/runtime/Component.h"

namespace engine {
class Renderer;
}

class VisibilityStatusProvider : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> provider;

    bool IsVisible() const;

    static void Reflect(engine::TypeBuilder<VisibilityStatusProvider>& t);
};
