#pragma once
// Editor drawing of an object's moves; nothing at run time.
#include "engine/core/Color.h"
#include "engine/runtime/Component.h"

class EditorMoveVisualizer : public engine::Behaviour {
public:
    engine::Color color = engine::Color::black();
    float lifetime = 1.0f;

    static void Reflect(engine::TypeBuilder<EditorMoveVisualizer>& t);
};
