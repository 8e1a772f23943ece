#pragma once
// Where a damageable object's health bar hangs: an offset in the anchor's local space from
// this transform, or from another one.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class WorldUIBarAnchor : public engine::Behaviour {
public:
    engine::Vector3 offset;
    bool overrideTransform = false;
    engine::Ref<engine::Transform> root;

    engine::Transform* Root() const;
    engine::Vector3 Offset() const { return offset; }

    static void Reflect(engine::TypeBuilder<WorldUIBarAnchor>& t);
};
