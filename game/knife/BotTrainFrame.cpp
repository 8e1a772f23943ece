/*
 * Ties an object to the training frame above it, and turns that frame's name and transform into
 * the key and coordinates its records use.
 */
#include "game/knife/BotTrainFrame.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

BotTrainFrame* BotTrainFrame::Of(const engine::GameObject* object) {
    return object ? object->GetComponentInParent<BotTrainFrame>() : nullptr;
}

const std::string& BotTrainFrame::Key() const {
    return gameObject()->name();
}

engine::Vector2 BotTrainFrame::Local(engine::Vector2 world) const {
    // The point is taken on the world plane z = 0.
    const engine::Vector3 p = transform()->InverseTransformPoint({world.x, world.y, 0.0f});
    return {p.x, p.y};
}

void BotTrainFrame::Reflect(engine::TypeBuilder<BotTrainFrame>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(BotTrainFrame);
