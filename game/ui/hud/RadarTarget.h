#pragma once
// Something the radar points at while it is off the screen. The two events are shared by
// every radar target.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"

class RadarTarget : public engine::Behaviour {
public:
    static inline engine::Event<RadarTarget*> Enabled;
    static inline engine::Event<RadarTarget*> Disabled;

    bool IsActive() const { return isActiveAndEnabled(); }

    void OnEnable() override { Enabled.Raise(this); }
    void OnDisable() override { Disabled.Raise(this); }

    static void Reflect(engine::TypeBuilder<RadarTarget>& t);
};
