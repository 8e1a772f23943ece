#include "game/world/damage/DestructableObject.h"

#include "engine/runtime/GameObject.h"
#include "game/core/Extensions.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/IStuckBody.h"

void DestructableObject::Awake() {
    DamagableObject::Awake();
}

void DestructableObject::OnDie() {
    DamagableObject::OnDie();
    Destruct();
}

void DestructableObject::Destruct() {
    // A Died listener may have stuck a knife in again.
    Extensions::Unstuck(ActiveHierarchy::GetComponents<IStuckBody>(gameObject()));
    Destructed.Invoke();
}

void DestructableObject::Reflect(engine::TypeBuilder<DestructableObject>& t) {
    t.Base<DamagableObject>().Field("Destructed", &DestructableObject::Destructed);
}

REFLECT_TYPE(DestructableObject);
