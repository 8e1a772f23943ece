#pragma once
// Runs OnStuck when the knife sticks inside the rectangle and OnExit when it next sticks
// outside; with checkOnce a series of sticks inside runs OnStuck once.
#include "engine/core/Object.h"
#include "game/world/geometry/RectArea.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/SceneEvent.h"

class KnifeController;

class KnifePlaceEventTrigger : public RectArea {
public:
    bool checkOnce = true;
    SceneEvent OnStuck;
    SceneEvent OnExit;
    engine::Ref<KnifeController> knifeController;  // injected

    bool InTrigger() const { return inTrigger; }

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<KnifePlaceEventTrigger>& t);

private:
    void HandleKnifePlace(TransformPointDataPtr point);

    bool inTrigger = false;
};
