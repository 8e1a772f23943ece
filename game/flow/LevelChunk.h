#pragma once
// A piece of a generated level: its root component. The anchors are where it joins its
// left and right neighbours, in the chunk's own space.
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"

class LevelChunk : public engine::Behaviour {
public:
    engine::Vector2 leftAnchor;
    engine::Vector2 rightAnchor;

    engine::Vector2 LeftAnchor() const { return leftAnchor; }
    engine::Vector2 RightAnchor() const { return rightAnchor; }
    // The anchors at depth 0 in world space, as (x, y).
    engine::Vector2 LeftWorldAnchor() const;
    engine::Vector2 RightWorldAnchor() const;

    static void Reflect(engine::TypeBuilder<LevelChunk>& t);
};
