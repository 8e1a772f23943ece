/*
 * Turns a person's throws into training samples by listening to three controller events.
 * HandleInput stores where and how a throw began, and HandleKnifeCollisionReaction joins that to
 * the place where the knife stuck. localStuckPosition carries the contact, or a placement reported
 * by HandleKnifePlace, over to the next swipe.
 */
#include "game/knife/BotTrainer.h"

#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

using engine::Vector2;

void BotTrainer::Awake() {
    if (!trainerController) trainerController = GetComponent<KnifeController>();
}

void BotTrainer::OnEnable() {
    KnifeController* controller = trainerController.get();
    // Without a controller by now, nothing is subscribed until the component is enabled again.
    if (!controller) return;
    SubscribeWhileEnabled(controller->InputReceived, &BotTrainer::HandleInput);
    SubscribeWhileEnabled(controller->KnifeReactedToCollision, &BotTrainer::HandleKnifeCollisionReaction);
    SubscribeWhileEnabled(controller->KnifePlaced, &BotTrainer::HandleKnifePlace);
}

// Heard after the throw has begun; the knife has not moved yet.
void BotTrainer::HandleInput(Vector2 swipe) {
    const Knife* knife = trainerController ? trainerController->GetKnife() : nullptr;
    if (!knife) return;
    lastPosition = localStuckPosition.World(*knife);
    lastFrame = localStuckPosition.FrameKey();
    lastFramePosition = localStuckPosition.InFrame(*knife);
    lastAngle = knife->transform()->eulerAngles().z;
    lastInputDiraction = swipe;
}

void BotTrainer::HandleKnifeCollisionReaction(const CollisionInfo& info) {
    // A bounce leaves the stored throw untouched, so a later stick still counts for the same
    // swipe.
    if (!info.isStucked) return;
    const Vector2 stuck(info.contact.point.x, info.contact.point.y);
    if (BotTrainData* train = outputTrainData.get())
        train->AddData(lastFrame, lastFramePosition, lastAngle, lastInputDiraction, stuck - lastPosition,
                       positionThreshold, angleThreshold, inputThreshold);
    // This contact is the start that HandleInput reads for the next swipe, so it is stored even
    // when there is no output asset.
    if (const Knife* knife = trainerController ? trainerController->GetKnife() : nullptr)
        localStuckPosition.Contact(*knife, info.contact.point, info.stuckObject.get());
}

void BotTrainer::HandleKnifePlace(TransformPointDataPtr point) {
    localStuckPosition.Placed(point.get());
}

void BotTrainer::Reflect(engine::TypeBuilder<BotTrainer>& t) {
    t.Base<engine::Behaviour>()
        .Field("trainerController", &BotTrainer::trainerController)
        .Field("outputTrainData", &BotTrainer::outputTrainData)
        .Field("positionThreshold", &BotTrainer::positionThreshold)
        .Field("angleThreshold", &BotTrainer::angleThreshold)
        .Field("inputThreshold", &BotTrainer::inputThreshold);
}

REFLECT_TYPE(BotTrainer);
