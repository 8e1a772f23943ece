#pragma once
// A pooled damage number that flies up from a world point on game time, fading and scaling
// along its curves, then goes back to its pool.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/PoolableBehaviour.h"
#include "game/knife/IWorldToUIPoint.h"

class UIDamageNumberEffect : public PoolableBehaviour {
public:
    engine::Vector2 velocity{1.0f, 1.0f};  // sideways range and upward speed
    float g = -1.0f;
    float lifeTime = 1.0f;  // game seconds
    engine::AnimationCurve scaleOverLifeTime;
    engine::AnimationCurve alphaOverLifeTime;
    engine::Ref<engine::Text> text;
    engine::Ref<IWorldToUIPoint> uiController;  // injected

    // Shows n at the world point P, scaled by s, and starts its flight.
    void Init(int n, engine::Vector3 P, float s, engine::Color colour);

    bool IsFlying() const { return flying; }
    float Scale() const { return scale; }

    static void Reflect(engine::TypeBuilder<UIDamageNumberEffect>& t);

private:
    void PlaceAt(engine::Vector3 world);
    engine::Routine Life();

    float scale = 1.0f;
    engine::Vector3 initPosition;
    bool flying = false;
    engine::RoutineHandle lifeRoutine;
};
