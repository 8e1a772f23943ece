#pragma once
// A pooled marker that hangs over a mission target; it goes back to its pool by itself once
// the target is destroyed or switched off.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolableBehaviour.h"

class WorldUIArrow : public PoolableBehaviour {
public:
    // Over the object's origin, or over the middle of a grid-built platform.
    void SetAnchorPosition(engine::GameObject* object, bool dynamic);
    void UpdatePosition();
    void SetVisible(bool /*visible*/) {}
    void PushToPool() override;

    bool HasAnchor() const { return static_cast<bool>(anchorObj); }
    bool IsDynamic() const { return isDynamic; }
    engine::Vector2 Offset() const { return offset; }

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<WorldUIArrow>& t);

private:
    bool isDynamic = false;
    engine::Ref<engine::GameObject> anchorObj;
    bool hadAnchor = false;
    engine::Vector2 offset;
};
