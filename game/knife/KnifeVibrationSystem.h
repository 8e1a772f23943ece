#pragma once
// Device haptics for the knife: a light pulse on every handled contact, a heavy one on a stick.
// Decided once when created: without a registered vibrator it listens to nothing.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

class AbstractDeviceVibrator;
class KnifeController;
struct CollisionInfo;

class KnifeVibrationSystem : public engine::Behaviour {
public:
    engine::Ref<KnifeController> knifeController;
    engine::Ref<AbstractDeviceVibrator> vibrator;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<KnifeVibrationSystem>& t);

private:
    void HandleKnifeCollided(const CollisionInfo& info);
};
