#pragma once
// A sensor that mobs and level objects poll or listen to.
#include "engine/core/Event.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Component.h"

class BaseSensor : public engine::Behaviour {
public:
    engine::Event<const engine::RaycastHit&> CastHit;

    virtual bool DetectionStatus() const = 0;
    // A disabled sensor stops casting; its last status stays.
    void Activate() { SetEnabled(true); }
    void Deactivate() { SetEnabled(false); }

    static void Reflect(engine::TypeBuilder<BaseSensor>& t) { t.Base<engine::Behaviour>(); }
};
