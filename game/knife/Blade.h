#pragma once
// A cutting edge of the knife: the angle window in which it can stick and how deep it goes.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

struct Blade {
    // Its right axis is the reference edge direction.
    engine::Ref<engine::GameObject> bladeObject;
    float rotation = 0.0f;         // degrees the edge direction turns about the blade object's forward
    float bladeStuckAngle = 0.0f;  // half-width in degrees of the window in which it sticks
    float maxStuckDepth = 0.0f;    // the deepest this blade reports
    engine::AnimationCurve stuckDepthCurve;  // depth factor by place in the window (0..1)

    // The edge direction in world space: the blade object's right axis turned by rotation.
    engine::Vector3 Direction() const;
    // The blade object and its descendants that carry colliders; found once.
    const std::vector<engine::Ref<engine::GameObject>>& CollidersObjects();
    bool HasColliderObject(const engine::GameObject* object);

    static void Reflect(engine::TypeBuilder<Blade>& t);

private:
    std::vector<engine::Ref<engine::GameObject>> collidersObjects;
    bool collidersFound = false;
};
