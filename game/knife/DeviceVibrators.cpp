#include "game/knife/DeviceVibrators.h"

#include "engine/services/Vibrator.h"

bool StandInDeviceVibrator::IsSupported() const {
    return engine::Vibrator::Get().hasMotor();
}

void StandInDeviceVibrator::VibrateInternal(VibrationType type) {
    engine::Vibrator::Get().Vibrate(static_cast<int>(type));
}
