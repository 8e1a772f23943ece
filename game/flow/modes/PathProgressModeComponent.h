#pragma once
// The knife's progress along the level's path, from 0 at the start platform to 1 at the
// finish platform, measured wherever the knife sticks or is placed. For displays and
// reactions set in the editor.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Transform.h"
#include "game/knife/KnifeController.h"
#include "game/world/geometry/WayPointPath.h"

class PathProgressModeComponent : public WayPointPath {
public:
    engine::Ref<engine::Transform> startPlatform;
    engine::Ref<engine::Transform> finishPlatform;
    engine::Ref<KnifeController> knifeController;  // injected

    engine::Event<float> ProgressChanged;  // 0..1

    float TotalLength() const { return totalLength; }

    // Measures the path and listens to the knife's placements for the component's life.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<PathProgressModeComponent>& t);

private:
    void HandleKnifePlace(TransformPointDataPtr point);
    // Sticks in targets (hit colliders, broken destructibles) are not steps along the path.
    static bool IsOnTarget(const engine::Transform& transform);
    float ProgressAt(engine::Vector3 worldPoint) const;

    float totalLength = 0.0f;
};
