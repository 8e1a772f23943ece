#pragma once
// The current swipe drawn on the interface: a start marker, an end marker and a row of markers
// between them, clear of both ends by their gaps. Shows the tutorial's required swipe from a pool
// while one is set.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "game/knife/IWorldToUIPoint.h"

class BaseInputSystem;
class ScriptableResource;
class SwipeRestrictionVisualizer;

namespace engine {
class RectTransform;
}

class SwipeVisualizer : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> startPoint;
    engine::Ref<engine::RectTransform> endPoint;
    std::vector<engine::Ref<engine::RectTransform>> points;  // at least two
    float startOffset = 0.0f;  // interface units
    float endOffset = 0.0f;
    engine::Ref<ScriptableResource> restrictionVisualizerPrefab;
    engine::Ref<BaseInputSystem> inputSystem;
    engine::Ref<IWorldToUIPoint> uiController;

    SwipeRestrictionVisualizer* RestrictionVisualizer() const { return restrictionVisualizer.get(); }

    void Show(engine::Vector2 start, engine::Vector2 end);
    void Hide(engine::Vector2 start, engine::Vector2 end);
    void Redraw(engine::Vector2 start, engine::Vector2 end);
    void HandleInputCancel(engine::Vector2 start, engine::Vector2 end);
    void HandleInputRestrictionEnabled(engine::Vector2 start, engine::Vector2 end);
    void HandleInputRestrictionDisable();
    void SetVisible(bool visible);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<SwipeVisualizer>& t);

private:
    engine::Ref<SwipeRestrictionVisualizer> restrictionVisualizer;
};
