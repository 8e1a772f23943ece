/*
 * Plays the knife without a player. Placements and contacts from the knife controller restart a
 * random wait and record where the knife rests. Update counts the wait down and, once it is over
 * and the knife is stuck, passes that point, its training frame and the knife's angle to the
 * brain. The brain's swipe, perhaps with an error added, leaves through the same InputEnded event
 * as any other input source's. The timer then idles until the next placement or contact.
 */
#include "game/knife/AIInputSystem.h"

#include "engine/runtime/World.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"
#include "game/knife/BotBrainBase.h"
#include "game/knife/BotTrainFrame.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/geometry/CustomPivot.h"

using engine::Vector2;
using engine::Vector3;

void KnifeStuckPoint::Placed(const TransformPointData* point) {
    engine::Transform* target = point ? point->Transform() : nullptr;
    // Without a target the earlier point and frame stay in force.
    if (!target) return;
    const CustomPivot* pivot = target->gameObject()->GetComponent<CustomPivot>();
    placedOn = target;
    frame = BotTrainFrame::Of(target->gameObject());
    // Held in the target's own space, so the point follows the target if it moves before the first
    // read.
    placedLocal = pivot ? target->InverseTransformPoint(pivot->Position()) : Vector3::zero();
}

void KnifeStuckPoint::Contact(const Knife& knife, Vector3 point, const engine::GameObject* surface) {
    // Drops a placement not yet read; otherwise the next Resolve would overwrite this contact with
    // it.
    placedOn = nullptr;
    frame = BotTrainFrame::Of(surface);
    const Vector3 p = knife.transform()->InverseTransformPoint(point);
    local = {p.x, p.y};
}

void KnifeStuckPoint::Resolve(const Knife& knife) {
    // Only the first read after a placement converts it; from then on the point moves with the
    // knife. If the target is gone by then, the previous local point remains.
    if (engine::Transform* target = placedOn.get()) {
        const Vector3 p = knife.transform()->InverseTransformPoint(target->TransformPoint(placedLocal));
        local = {p.x, p.y};
    }
    placedOn = nullptr;
}

Vector2 KnifeStuckPoint::World(const Knife& knife) {
    Resolve(knife);
    const Vector3 p = knife.transform()->TransformPoint({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

const std::string& KnifeStuckPoint::FrameKey() const {
    // Static because the key is returned by reference and must outlive the call.
    static const std::string world;
    const BotTrainFrame* f = frame.get();
    return f ? f->Key() : world;
}

Vector2 KnifeStuckPoint::InFrame(const Knife& knife) {
    const Vector2 world = World(knife);
    const BotTrainFrame* f = frame.get();
    return f ? f->Local(world) : world;
}

void AIInputSystem::SetInputRestriction(Vector2) {}

bool AIInputSystem::InputRestrictionSatisfied(Vector2, Vector2) {
    return true;
}

AIInputSystem* AIInputSystem::TakeOverInput() {
    AIInputSystem* bot = engine::FindObjectOfType<AIInputSystem>(true);
    if (!bot) return nullptr;
    // The container may already hand out the bot after an earlier takeover; the comparison keeps a
    // second call from switching it off.
    if (BaseInputSystem* touch = DIContainer::Get<BaseInputSystem>(); touch && touch != bot) {
        touch->IsActive = false;
        touch->gameObject()->SetActive(false);
    }
    bot->gameObject()->SetActive(true);
    DIContainer::Override<BaseInputSystem>(bot);
    // A controller that already exists is given the bot directly, in addition to the container
    // entry for later lookups.
    if (auto* controller = DIContainer::Get<KnifeController>()) controller->SetInput(bot);
    return bot;
}

void AIInputSystem::Awake() {
    FindServices();
}

// The container may register the controller after this object woke; try once more.
void AIInputSystem::Start() {
    FindServices();
}

void AIInputSystem::FindServices() {
    if (!knifeController) knifeController = DIContainer::Get<KnifeController>();
    if (!brain) brain = GetComponent<BotBrainBase>();
    KnifeController* controller = knifeController.get();
    // Awake and Start both come through here; without this check a second subscription would run
    // the handlers twice per event.
    if (!controller || subscribedController.get() == controller) return;
    controller->KnifePlaced.Subscribe(this, &AIInputSystem::HandleKnifePlace);
    controller->KnifeReactedToCollision.Subscribe(this, &AIInputSystem::HandleKnifeCollisionReaction);
    subscribedController = controller;
}

// Placements and contacts are heard also while inactive, so the bot is ready when input
// is switched on after the level has placed the knife.
void AIInputSystem::HandleKnifePlace(TransformPointDataPtr point) {
    ResetThrowTimer();
    localStuckPosition.Placed(point.get());
}

void AIInputSystem::HandleKnifeCollisionReaction(const CollisionInfo& info) {
    // Any contact restarts the wait, a bounce too, but Update throws only while the knife is
    // stuck.
    ResetThrowTimer();
    if (const Knife* knife = knifeController ? knifeController->GetKnife() : nullptr)
        localStuckPosition.Contact(*knife, info.contact.point, info.stuckObject.get());
}

void AIInputSystem::ResetThrowTimer() {
    throwTimer = engine::Random::Range(minThrowTime, maxThrowTime);
}

void AIInputSystem::Update() {
    if (!IsActive) return;
    const Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife) return;  // the timer stands still without a knife
    // Tested before the subtraction, so a wait that runs out in this frame leads to a throw in the
    // next one at the earliest.
    if (knife->IsStucked() && throwTimer <= 0.0f) TryThrow();
    // While idle this changes nothing: a frame's time is too small to alter the largest float.
    throwTimer -= engine::Time::deltaTime;
}

void AIInputSystem::TryThrow() {
    const Knife& knife = *knifeController->GetKnife();
    BotBrainBase* mind = brain.get();
    const float angle = knife.transform()->eulerAngles().z;
    const Vector2 swipe = mind ? mind->GetInput(localStuckPosition.FrameKey(), localStuckPosition.InFrame(knife), angle) : Vector2::zero();
    // Compares the squared length: (0.03, 0) gives 0.0009 and is dropped, (0.04, 0) gives 0.0016
    // and is thrown. A missing brain ends here too, with a zero swipe.
    if (swipe.sqrMagnitude() <= THROW_INPUT_THRESH) {
        throwTimer = minThrowTime;  // nothing worth throwing yet: ask again later
        return;
    }
    // No further attempt until the next placement or contact.
    throwTimer = std::numeric_limits<float>::max();
    // Starting at zero makes the end point equal to the swipe. Raised after the timer went idle,
    // so a contact reported during this call keeps its fresh wait.
    OnInputEnd(Vector2::zero(), WithError(swipe));
}

Vector2 AIInputSystem::WithError(Vector2 swipe) const {
    if (engine::Random::value() >= errorProbability) return swipe;
    // Scales the swipe along its own line: an error of 0.1 turns (2, 1) into (2.2, 1.1).
    return swipe + swipe * engine::Random::Range(minRelativeError, maxRelativeError);
}

void AIInputSystem::Reflect(engine::TypeBuilder<AIInputSystem>& t) {
    t.Base<BaseInputSystem>()
        .Field("knifeController", &AIInputSystem::knifeController)
        .Field("brain", &AIInputSystem::brain)
        .Field("minThrowTime", &AIInputSystem::minThrowTime)
        .Field("maxThrowTime", &AIInputSystem::maxThrowTime)
        .Field("errorProbability", &AIInputSystem::errorProbability)
        .Field("minRelativeError", &AIInputSystem::minRelativeError)
        .Field("maxRelativeError", &AIInputSystem::maxRelativeError);
}

REFLECT_TYPE(AIInputSystem);
