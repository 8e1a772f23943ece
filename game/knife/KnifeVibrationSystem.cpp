/*
 * Turns each collision the knife controller reports into one vibration request, passing on only
 * whether the knife stuck.
 */
#include "game/knife/KnifeVibrationSystem.h"

#include "game/knife/AbstractDeviceVibrator.h"
#include "game/knife/KnifeController.h"
#include "game/world/objects/CollisionInfo.h"

void KnifeVibrationSystem::Awake() {
    // Both references must be in place before Awake runs: if either is missing here, no
    // subscription is made and nothing in this class tries again.
    if (!vibrator || !knifeController) return;
    knifeController->KnifeCollided.Subscribe(this, &KnifeVibrationSystem::HandleKnifeCollided);
}

void KnifeVibrationSystem::HandleKnifeCollided(const CollisionInfo& info) {
    AbstractDeviceVibrator* v = vibrator.get();
    if (!v) return;
    v->Vibrate(info.isStucked ? AbstractDeviceVibrator::VibrationType::Heavy : AbstractDeviceVibrator::VibrationType::Light);
}

void KnifeVibrationSystem::Reflect(engine::TypeBuilder<KnifeVibrationSystem>& t) {
    t.Base<engine::Behaviour>()
        .Inject("knifeController", &KnifeVibrationSystem::knifeController)
        .Inject("vibrator", &KnifeVibrationSystem::vibrator);
}

REFLECT_TYPE(KnifeVibrationSystem);
