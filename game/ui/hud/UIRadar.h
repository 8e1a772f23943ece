#pragma once
// Pointers on the edge of the camera's view towards radar targets outside it but not too far
// away, fading with their distance beyond the edge. Targets are tracked from their enabling.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/world/geometry/Quadrangle.h"

class CameraController;
class GameController;
class RadarPointer;
class RadarTarget;

class UIRadar : public engine::Behaviour {
public:
    float maxDistanceSqr = 0.0f;  // squared world distance beyond the view
    engine::Ref<RadarPointer> pointerPrefab;
    engine::Ref<GameController> gameController;  // injected
    engine::Ref<CameraController> gameCamera;    // injected

    void RemoveTargetPointer(const RadarTarget* target);
    // One pass over the targets against a view area; LateUpdate runs it with the camera's.
    void UpdatePointers(const Quadrangle& view);

    size_t TargetCount() const { return targets.size(); }
    RadarPointer* PointerOf(const RadarTarget* target) const;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<UIRadar>& t);

private:
    struct Pointer {
        const RadarTarget* key = nullptr;
        engine::Ref<RadarPointer> pointer;
    };

    void HandleTargetEnabled(RadarTarget* target);
    void HandleTargetDisabled(RadarTarget* target);

    std::vector<engine::Ref<RadarTarget>> targets;  // in the order they were enabled
    std::vector<Pointer> pointers;
};
