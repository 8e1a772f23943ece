#pragma once
// Gives one alpha, meant to be animated, to a set of graphics late in every frame; their other
// colour channels stay.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

namespace engine {
class Graphic;
}

class MultipleGraphicsAlpha : public engine::Behaviour {
public:
    float Alpha = 1.0f;
    std::vector<engine::Ref<engine::Graphic>> graphics;

    // What the editor fills in when the component is added: every graphic on its object and below.
    void Reset();
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<MultipleGraphicsAlpha>& t);
};
