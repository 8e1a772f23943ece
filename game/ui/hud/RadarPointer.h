#pragma once
// A pooled arrow on the edge of the view, pointing along its x axis.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PoolableBehaviour.h"

class RadarPointer : public PoolableBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> sprite;

    void Redraw(engine::Vector2 position, engine::Vector2 direction, float alpha);

    static void Reflect(engine::TypeBuilder<RadarPointer>& t);
};
