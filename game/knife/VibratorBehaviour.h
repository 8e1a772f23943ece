#pragma once
// A pulse of a chosen kind for an event wired in the scene; nothing without a registered vibrator.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/knife/AbstractDeviceVibrator.h"

class VibratorBehaviour : public engine::Behaviour {
public:
    AbstractDeviceVibrator::VibrationType vibrationType = AbstractDeviceVibrator::VibrationType::Light;
    engine::Ref<AbstractDeviceVibrator> vibrator;

    void Vibrate();

    static void Reflect(engine::TypeBuilder<VibratorBehaviour>& t);
};
