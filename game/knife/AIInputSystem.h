#pragma once
// The automatic thrower: an input source that, some random time after the knife has stuck,
// asks its brain for a swipe and reports it as a finished swipe, which the knife controller
// throws as it throws a player's. It does nothing while IsActive is false.
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/knife/BaseInputSystem.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"

class BotBrainBase;
class BotTrainFrame;
class Knife;
class KnifeController;

// Where the knife is stuck, kept in the knife's own space so that it rides with the knife,
// and the training frame of what it rests on. The thrower and the trainer read it the same
// way, so recorded positions match played ones.
class KnifeStuckPoint {
public:
    // A placement: the placing object's position, or its pivot's when it has one. Kept on the
    // placing object until first read, since the knife is aligned only after it hears of it.
    void Placed(const TransformPointData* point);
    // A contact with an object (none: no frame): the contact point, in the knife's space at once.
    void Contact(const Knife& knife, engine::Vector3 point, const engine::GameObject* surface = nullptr);
    // The point in world space (x, y) as the knife stands now.
    engine::Vector2 World(const Knife& knife);
    // The frame's key ("" for the world) and the point in the frame's space.
    const std::string& FrameKey() const;
    engine::Vector2 InFrame(const Knife& knife);

private:
    void Resolve(const Knife& knife);

    engine::Ref<engine::Transform> placedOn;  // a placement not yet turned into knife space
    engine::Vector3 placedLocal;
    engine::Vector2 local;
    engine::Ref<BotTrainFrame> frame;
};

class AIInputSystem : public BaseInputSystem {
public:
    static constexpr float THROW_INPUT_THRESH = 0.001f;  // squared swipe length below which there is no swipe

    engine::Ref<KnifeController> knifeController;  // from data, else the container's
    engine::Ref<BotBrainBase> brain;               // from data, else the one on this object
    float minThrowTime = 0.5f;                     // wait after the knife sticks, seconds
    float maxThrowTime = 1.0f;
    float errorProbability = 0.0f;  // chance that a swipe is thrown with an error
    float minRelativeError = 0.0f;  // the error as a fraction of the swipe
    float maxRelativeError = 0.0f;

    // The bot cannot be restricted: every swipe satisfies it.
    void SetInputRestriction(engine::Vector2 targetInput) override;
    bool InputRestrictionSatisfied(engine::Vector2 startPosition, engine::Vector2 endPosition) override;

    // Seconds until the next throw attempt; the largest float while idle.
    float ThrowTimer() const { return throwTimer; }

    // Makes the scene's thrower (found also when switched off) the input of the knife controller
    // and of everyone who asks the container from now on, and silences the touch input.
    // None when the scene has no thrower.
    static AIInputSystem* TakeOverInput();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AIInputSystem>& t);

private:
    void FindServices();
    void HandleKnifePlace(TransformPointDataPtr point);
    void HandleKnifeCollisionReaction(const CollisionInfo& info);
    void ResetThrowTimer();
    void TryThrow();
    engine::Vector2 WithError(engine::Vector2 swipe) const;

    engine::Ref<KnifeController> subscribedController;
    float throwTimer = std::numeric_limits<float>::max();  // idle until the first stick
    KnifeStuckPoint localStuckPosition;
};
