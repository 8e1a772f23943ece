#pragma once
// Chases the knife once it comes within triggerRadius and goes home when it is beyond
// loseRadius or gone. A flying knife does not move the chase point: the mob keeps going to
// where the knife last stuck or was first seen.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/ai/MobMoveAIModuleBase.h"

class KnifeController;
namespace engine {
class Transform;
}

class MobKnifeFollowerAIModule : public MobMoveAIModuleBase {
public:
    float triggerRadius = 0.0f;
    float loseRadius = 0.0f;  // raised to triggerRadius when smaller
    engine::Vector2 followOffset;
    bool overrideTransform = false;
    engine::Ref<engine::Transform> customTransform;

    engine::Event<> TargetSaw;
    engine::Event<> TargetLose;

    bool IsFollowing() const { return isFollowing; }
    engine::Vector3 InitialPos() const { return initialPos; }
    engine::Vector3 FollowPos() const { return followPos; }

    void Init(BaseMob* mob) override;
    void UpdateAI() override;

    static void Reflect(engine::TypeBuilder<MobKnifeFollowerAIModule>& t);

protected:
    engine::Ref<KnifeController> knifeController;  // injected

private:
    void OnTargetLose();

    float sqrTriggerRadius = 0.0f;
    float sqrLoseRadius = 0.0f;
    engine::Vector3 initialPos;
    engine::Vector3 followPos;
    engine::Ref<engine::Transform> measuringPoint;
    bool isFollowing = false;
};
