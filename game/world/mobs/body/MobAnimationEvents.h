#pragma once
// Relays the events of an animated model (its clips call the three methods by name) to what
// the level wires to them.
#include "engine/runtime/Component.h"
#include "game/world/objects/SceneEvent.h"

class MobAnimationEvents : public engine::Behaviour {
public:
    SceneEvent OnHit;
    SceneEvent OnReload;
    SceneEvent OnShot;

    void HitAnimationEvent() { OnHit.Invoke(); }
    void ReloadAnimationEvent() { OnReload.Invoke(); }
    void ShotAnimationEvent() { OnShot.Invoke(); }

    static void Reflect(engine::TypeBuilder<MobAnimationEvents>& t);
};
