#pragma once
// Keys that must arrive in order: the last key in order activates the target once; a key out
// of order resets the puzzle and deactivates every key, re-arming their platforms.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/GameObject.h"
#include "game/world/objects/ActivatableObject.h"

class ActivationPuzzle : public ActivatableObject {
public:
    std::vector<engine::Ref<engine::GameObject>> keysOrder;  // the activators' objects
    engine::Ref<ActivatableObject> objectToActivate;

    void Activate(engine::GameObject* activator) override;
    // Accepts keys again; the keys collected so far stay.
    void Deactivate(engine::GameObject* deactivator) override;
    bool IsActivated() const { return isActivated; }
    const std::vector<bool>& States() const { return states; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ActivationPuzzle>& t);

private:
    void ResetPuzzle();

    std::vector<bool> states;
    bool isActivated = false;
};
