#pragma once
// An axis-aligned rectangle of the play plane around its object: finish, checkpoint and
// trigger areas. Only the object's own scale applies; rotation and parents' scale do not.
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"

class RectArea : public engine::Behaviour {
public:
    engine::Vector2 size{1.0f, 1.0f};
    engine::Vector2 offset{0.0f, 0.0f};

    engine::Rect GetWorldRect() const;
    // Low edges belong to the area, high edges do not.
    bool Contains(engine::Vector2 point) const;

    static void Reflect(engine::TypeBuilder<RectArea>& t);
};
