#pragma once
// The required swipe of a tutorial step drawn on the interface: its two ends and a line of
// markers, white, turning to the success colour while the player's swipe matches. A cancelled
// attempt shakes the camera once; a pause in the swipe shows a hint.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector2.h"
#include "game/core/PoolableBehaviour.h"
#include "game/knife/IWorldToUIPoint.h"

class BaseInputSystem;
class CameraController;
class MultipleGraphicsColor;
class RectransformsLine;

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class SwipeRestrictionVisualizer : public PoolableBehaviour {
public:
    engine::Ref<engine::RectTransform> startPoint;
    engine::Ref<engine::RectTransform> endPoint;
    engine::Ref<RectransformsLine> line;
    engine::Ref<MultipleGraphicsColor> colorizer;
    engine::Ref<engine::GameObject> helper;
    engine::Color successColor = engine::Color::green();
    float helperDelay = 0.0f;  // real seconds without progress before the hint shows
    engine::Ref<IWorldToUIPoint> uiController;
    engine::Ref<CameraController> cameraController;

    // Starts listening to source (once, however often it is called) and draws the required swipe.
    void Init(BaseInputSystem* inputSystem, engine::Vector2 worldStart, engine::Vector2 worldEnd);
    // Stops listening and goes back to its pool.
    void Dispose();
    void Redraw();
    void HandleInputProgress(engine::Vector2 start, engine::Vector2 end);
    void HandleInputCancel(engine::Vector2 start, engine::Vector2 end);
    void OnStateChanged(bool correct);

    bool CurrentState() const { return currentState; }

    void Update() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<SwipeRestrictionVisualizer>& t);

private:
    void SetColor(engine::Color color);
    void SetHelper(bool visible);

    engine::Ref<BaseInputSystem> inputSystem;
    bool currentState = false;
    engine::Vector2 worldStartPos;
    engine::Vector2 worldEndPos;
    float helperTimer = 0.0f;
    bool shakeIfCancel = false;
    engine::SubscriptionList subscriptions;
};
