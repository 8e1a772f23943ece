#pragma once
// Tells an object that the knife now sits in it or has left it. The knife calls OnRemove on
// the transform it leaves, then OnPlace on the one it joins, before it is re-parented.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"

class Knife;

class PlaceTransformNotificationReciever : public engine::Behaviour {
public:
    engine::Event<Knife*> Placed;
    engine::Event<Knife*> Removed;

    void OnPlace(Knife* knife) { Placed.Raise(knife); }
    void OnRemove(Knife* knife) { Removed.Raise(knife); }

    static void Reflect(engine::TypeBuilder<PlaceTransformNotificationReciever>& t);
};
