/*
 * Switches a mob between waiting at home and chasing the knife. Init takes the home position and
 * squares the radii once, so later changes to the radii have no effect on the distance tests.
 * After that each UpdateAI starts the chase, ends it through OnTargetLose or renews the move
 * order, and the events are raised only when the state changes.
 */
#include "game/world/mobs/ai/MobKnifeFollowerAIModule.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/mobs/body/MovingMob.h"

void MobKnifeFollowerAIModule::Init(BaseMob* mob) {
    MobMoveAIModuleBase::Init(mob);
    if (!movingMob) return;
    measuringPoint = overrideTransform && customTransform ? customTransform.get() : transform();
    // With trigger 5 and lose 3, a knife at distance 4 would start and end the chase in turn,
    // frame after frame.
    if (loseRadius < triggerRadius) loseRadius = triggerRadius;
    sqrTriggerRadius = triggerRadius * triggerRadius;
    sqrLoseRadius = loseRadius * loseRadius;
    initialPos = transform()->position();
    movingMob->MoveTo(initialPos);
}

void MobKnifeFollowerAIModule::UpdateAI() {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife || !knife->rigidbody) {
        // The check keeps a missing knife from raising TargetLose every frame.
        if (isFollowing) OnTargetLose();
        return;
    }
    const engine::Vector3 aim = knife->rigidbody->worldCenterOfMass();
    const engine::Transform* from = measuringPoint ? measuringPoint.get() : transform();
    const float d2 = (aim - from->position()).sqrMagnitude();
    if (!isFollowing) {
        if (d2 <= sqrTriggerRadius) {
            followPos = aim;
            isFollowing = true;
            TargetSaw.Raise();
        }
        // Seeing the knife only sets the state; the first chase move is ordered at the next
        // UpdateAI.
        return;
    }
    if (d2 > sqrLoseRadius) {
        OnTargetLose();
        return;
    }
    if (knife->IsStucked()) followPos = aim;
    movingMob->MoveTo(followPos + engine::Vector3(followOffset.x, followOffset.y, 0.0f));
}

void MobKnifeFollowerAIModule::OnTargetLose() {
    movingMob->MoveTo(initialPos);
    isFollowing = false;
    TargetLose.Raise();
}

void MobKnifeFollowerAIModule::Reflect(engine::TypeBuilder<MobKnifeFollowerAIModule>& t) {
    t.Base<MobMoveAIModuleBase>()
        .Field("triggerRadius", &MobKnifeFollowerAIModule::triggerRadius)
        .Field("loseRadius", &MobKnifeFollowerAIModule::loseRadius)
        .Field("followOffset", &MobKnifeFollowerAIModule::followOffset)
        .Field("overrideTransform", &MobKnifeFollowerAIModule::overrideTransform)
        .Field("customTransform", &MobKnifeFollowerAIModule::customTransform)
        .Inject("knifeController", &MobKnifeFollowerAIModule::knifeController);
}

REFLECT_TYPE(MobKnifeFollowerAIModule);
