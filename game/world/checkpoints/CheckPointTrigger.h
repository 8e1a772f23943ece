#pragma once
// A knife trigger whose place becomes the spawn point when the knife passes through it
// (the level root records it); Activated runs the reactions set in the editor.
#include "engine/physics/BoxCollider.h"
#include "game/knife/KnifeTrigger.h"
#include "game/world/objects/SceneEvent.h"

class CheckPointTrigger : public KnifeTrigger {
public:
    SceneEvent Activated;  // invoked on every activation

    // The box collider of this object, looked up on first use and made a trigger then.
    engine::BoxCollider* BoxCollider();

    void Activate(Knife* knife) override;
    void Deactivate(Knife* knife) override;

    static void Reflect(engine::TypeBuilder<CheckPointTrigger>& t);

private:
    engine::Ref<engine::BoxCollider> mBoxCollider;
};
