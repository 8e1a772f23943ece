/*
 * Scales and places a local size and offset into a world rectangle and tests points against it;
 * the object's rotation plays no part.
 */
#include "game/world/geometry/RectArea.h"

#include <cmath>

#include "engine/runtime/Transform.h"

engine::Rect RectArea::GetWorldRect() const {
    const engine::Transform* t = transform();
    const engine::Vector3 s = t->localScale();
    const engine::Vector3 p = t->position();
    // A mirrored object has a negative scale: the size takes its absolute value, while the offset
    // keeps the sign and changes side.
    const float width = std::fabs(s.x) * size.x;
    const float height = std::fabs(s.y) * size.y;
    return engine::Rect(p.x + s.x * offset.x - width / 2, p.y + s.y * offset.y - height / 2, width, height);
}

bool RectArea::Contains(engine::Vector2 point) const {
    const engine::Rect r = GetWorldRect();
    // The lower edges belong to the area and the upper ones do not, so areas side by side share no
    // point.
    return r.x <= point.x && point.x < r.x + r.width && r.y <= point.y && point.y < r.y + r.height;
}

void RectArea::Reflect(engine::TypeBuilder<RectArea>& t) {
    t.Base<engine::Behaviour>().Field("size", &RectArea::size).Field("offset", &RectArea::offset);
}

REFLECT_TYPE(RectArea);
