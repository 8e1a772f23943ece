#pragma once
// A budget of throws: its value is the throws left. It does not stop throws at 0 by itself;
// the end reactions set in the editor decide what follows.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/flow/modes/BaseValueModeComponent.h"
#include "game/knife/KnifeController.h"
#include "game/world/objects/SceneEvent.h"

class ThrowsCountModeComponent : public BaseValueModeComponent<int> {
public:
    int initValue = 0;
    SceneEvent OnCounterEnd;                       // run when the last throw is used
    engine::Ref<KnifeController> knifeController;  // injected

    int InitValue() const { return initValue; }

    // Starts the count at initValue (raises Changed).
    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<ThrowsCountModeComponent>& t);

private:
    void HandleKnifeThrow(Knife* knife, engine::Vector2 force, float torque);
};
