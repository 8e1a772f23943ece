#pragma once
// Passes its object's contacts (begin and every step of a lasting one) to every
// ICollisionNotify on its object and below, inactive ones included, collected at creation.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/ICollisionNotify.h"

class CollisionNotifier : public engine::Behaviour {
public:
    const std::vector<engine::Ref<ICollisionNotify>>& ObjectsToNotify() const { return objectsToNotify; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override { Notify(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Notify(collision); }

    static void Reflect(engine::TypeBuilder<CollisionNotifier>& t);

private:
    void Notify(const engine::Collision& collision);

    std::vector<engine::Ref<ICollisionNotify>> objectsToNotify;
};
