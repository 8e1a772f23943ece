/*
 * Adds up how far the knife's z angle has moved between Update calls and turns the sum into whole
 * flips. A throw starts the sum from zero and a collision ends the tracking; in between, Update
 * has to be called regularly from outside.
 */
#include "game/flow/modes/FlipsTracker.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/Transform.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

namespace {

float KnifeRotationZ(const KnifeController& controller) {
    const Knife* knife = controller.GetKnife();
    return knife ? knife->transform()->localEulerAngles().z : 0.0f;
}

}  // namespace

FlipsTracker::FlipsTracker(KnifeController* knifeController) : controller(knifeController) {
    if (!knifeController) return;
    subscriptions.Subscribe(knifeController->KnifeThrowed, this, &FlipsTracker::StartTracking);
    subscriptions.Subscribe(knifeController->KnifeReactedToCollision, this, &FlipsTracker::StopTracking);
}

void FlipsTracker::Dispose() {
    subscriptions.Clear();
    controller = nullptr;
    isTracking = false;
}

void FlipsTracker::StartTracking(Knife* /*knife*/, engine::Vector2 /*force*/, float /*signedSpin*/) {
    isTracking = true;
    lastRotationZ = controller ? KnifeRotationZ(*controller) : 0.0f;
    rotation = 0.0f;
    lastFlipsCount = 0;
}

void FlipsTracker::StopTracking(const CollisionInfo& /*info*/) {
    // The sums are left alone, so Flips() still gives the finished flight's count after the
    // contact.
    isTracking = false;
}

void FlipsTracker::Update() {
    KnifeController* knifeController = controller.get();
    if (!isTracking || !knifeController || !knifeController->GetKnife()) return;
    const float current = KnifeRotationZ(*knifeController);
    // The difference is the shortest way round, so going from 350 to 10 degrees adds 20, not 340.
    // Steps between calls must stay below 180 degrees to be measured in full.
    rotation += std::fabs(engine::Mathf::DeltaAngle(lastRotationZ, current));
    lastRotationZ = current;
    flips = static_cast<int>(std::floor(rotation / 360.0f));
    if (flips > lastFlipsCount) {
        lastFlipsCount = flips;
        Flipped.Raise(knifeController->GetKnife(), flips);
    }
}
