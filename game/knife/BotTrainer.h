#pragma once
// Records training examples while a person plays: for every swipe that ends in a stick, the
// position and angle the knife was thrown from, the swipe, and where the knife stuck.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "game/knife/AIInputSystem.h"
#include "game/knife/BotTrainData.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"

class KnifeController;

class BotTrainer : public engine::Behaviour {
public:
    engine::Ref<KnifeController> trainerController;  // from data, else the one on this object
    engine::Ref<BotTrainData> outputTrainData;
    float positionThreshold = 0.5f;  // world units: a sample this near a position joins it
    float angleThreshold = 10.0f;    // degrees
    float inputThreshold = 0.1f;     // world units of swipe

    engine::Vector2 LastPosition() const { return lastPosition; }
    float LastAngle() const { return lastAngle; }
    engine::Vector2 LastInputDirection() const { return lastInputDiraction; }

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<BotTrainer>& t);

private:
    void HandleInput(engine::Vector2 swipe);
    void HandleKnifeCollisionReaction(const CollisionInfo& info);
    void HandleKnifePlace(TransformPointDataPtr point);

    engine::Vector2 lastPosition;       // world
    std::string lastFrame;              // the training frame of the throw's start ("" for the world)
    engine::Vector2 lastFramePosition;  // the start in that frame's space
    float lastAngle = 0.0f;
    engine::Vector2 lastInputDiraction;
    KnifeStuckPoint localStuckPosition;
};
