/*
 * Places the arrow at a point, turns its x axis along the direction and sets the sprite's alpha.
 */
#include "game/ui/hud/RadarPointer.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/runtime/Transform.h"

void RadarPointer::Redraw(engine::Vector2 position, engine::Vector2 direction, float alpha) {
    // atan2 keeps the quadrant: (0, 1) gives 90 degrees and (-1, 0) gives 180. The length of
    // direction has no effect.
    const float degrees = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    transform()->SetPositionAndRotation({position.x, position.y, 0.0f},
                                        engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    if (engine::SpriteRenderer* s = sprite.get()) {
        engine::Color c = s->color();
        c.a = alpha;
        s->SetColor(c);
    }
}

void RadarPointer::Reflect(engine::TypeBuilder<RadarPointer>& t) {
    t.Base<PoolableBehaviour>().Field("sprite", &RadarPointer::sprite);
}

REFLECT_TYPE(RadarPointer);
