#pragma once
// Gives one colour to a set of graphics at once.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

namespace engine {
class Graphic;
}

class MultipleGraphicsColor : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Graphic>> graphics;

    void SetColor(engine::Color c);
    // What the editor fills in when the component is added: every graphic on its object and below.
    void Reset();

    static void Reflect(engine::TypeBuilder<MultipleGraphicsColor>& t);
};
