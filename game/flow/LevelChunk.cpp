/*
 * Converts the chunk's anchors from its own space to world space through its current transform, at
 * each call, so the results follow the chunk when it is moved.
 */
#include "game/flow/LevelChunk.h"

#include "engine/runtime/Transform.h"

REFLECT_TYPE(LevelChunk);

void LevelChunk::Reflect(engine::TypeBuilder<LevelChunk>& t) {
    t.Base<engine::Behaviour>()
        .Field("leftAnchor", &LevelChunk::leftAnchor)
        .Field("rightAnchor", &LevelChunk::rightAnchor);
}

engine::Vector2 LevelChunk::LeftWorldAnchor() const {
    return transform()->TransformPoint(leftAnchor);
}

engine::Vector2 LevelChunk::RightWorldAnchor() const {
    return transform()->TransformPoint(rightAnchor);
}
