/*
 * Records arrived keys in states, one flag for each entry of keysOrder at the same index. Activate
 * marks the activator's flag and then requires all earlier flags to be set. Once solved,
 * isActivated makes it ignore further keys until Deactivate.
 */
#include "game/world/objects/activation/ActivationPuzzle.h"

#include <algorithm>

void ActivationPuzzle::Awake() {
    states.assign(keysOrder.size(), false);
}

void ActivationPuzzle::Activate(engine::GameObject* activator) {
    if (isActivated) return;
    ActivatableObject::Activate(activator);
    auto key = std::find_if(keysOrder.begin(), keysOrder.end(),
                            [activator](const engine::Ref<engine::GameObject>& k) { return k.get() == activator; });
    // A null activator would match an empty entry of keysOrder, so it is refused separately.
    if (!activator || key == keysOrder.end()) return;
    const size_t i = static_cast<size_t>(key - keysOrder.begin());
    if (states.size() != keysOrder.size()) states.resize(keysOrder.size(), false);
    states[i] = true;
    // With keys A, B, C, the sequence A, C marks index 2, finds index 1 unset and resets, so A is
    // needed again too. Repeating a key that is already marked does no harm.
    for (size_t j = 0; j <= i; ++j) {
        if (!states[j]) {
            ResetPuzzle();
            return;
        }
    }
    // The loop has proved all earlier keys, so reaching the last index means the order is
    // complete.
    if (i + 1 == keysOrder.size() && objectToActivate) {
        isActivated = true;
        objectToActivate->Activate(gameObject());
    }
}

void ActivationPuzzle::ResetPuzzle() {
    std::fill(states.begin(), states.end(), false);
    for (size_t i = 0; i < keysOrder.size(); ++i) {
        engine::GameObject* key = keysOrder[i].get();
        if (!key) continue;
        if (ActivatableObject* activatable = key->GetComponent<ActivatableObject>()) activatable->Deactivate(gameObject());
    }
}

void ActivationPuzzle::Deactivate(engine::GameObject* /*deactivator*/) {
    isActivated = false;
}

void ActivationPuzzle::Reflect(engine::TypeBuilder<ActivationPuzzle>& t) {
    t.Base<ActivatableObject>()
        .Field("keysOrder", &ActivationPuzzle::keysOrder)
        .Field("objectToActivate", &ActivationPuzzle::objectToActivate);
}

REFLECT_TYPE(ActivationPuzzle);
