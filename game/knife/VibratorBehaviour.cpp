/*
 * Forwards a call of Vibrate to the injected vibrator with the type set on this component,
 * checking the reference each time.
 */
#include "game/knife/VibratorBehaviour.h"

void VibratorBehaviour::Vibrate() {
    if (AbstractDeviceVibrator* v = vibrator.get()) v->Vibrate(vibrationType);
}

void VibratorBehaviour::Reflect(engine::TypeBuilder<VibratorBehaviour>& t) {
    t.Base<engine::Behaviour>()
        .Field("vibrationType", &VibratorBehaviour::vibrationType)
        .Inject("vibrator", &VibratorBehaviour::vibrator);
}

REFLECT_TYPE(VibratorBehaviour);
