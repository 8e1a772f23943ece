#pragma once
// A door that opens once, to the side it is set to, and closes for good.
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/world/objects/ActivatableObject.h"

class ActivatableDoor : public ActivatableObject {
public:
    bool openRight = false;
    engine::Ref<engine::Animator> animator;

    // Ignored once opened; a closed door stays closed.
    void Activate(engine::GameObject* activator) override;
    void Deactivate(engine::GameObject* deactivator) override;
    bool IsActivated() const { return isActivated; }

    static void Reflect(engine::TypeBuilder<ActivatableDoor>& t);

private:
    void SetTrigger(int id);

    bool isActivated = false;
};
