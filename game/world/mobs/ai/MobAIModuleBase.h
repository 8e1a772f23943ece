#pragma once
// A behaviour module of a mob: sits on the body's object, learns the body once when created
// and thinks each frame only while the body lives. Modules never call each other.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

class BaseMob;

class MobAIModuleBase : public engine::Behaviour {
public:
    // Finds the body on this object and hands it to Init; without one the module switches
    // itself off, silently.
    void Awake() override;
    // UpdateAI while the body lives.
    void Update() override;

    virtual void Init(BaseMob* mob) = 0;
    virtual void UpdateAI() = 0;

    BaseMob* Mob() const { return mob.get(); }

    static void Reflect(engine::TypeBuilder<MobAIModuleBase>& t);

private:
    engine::Ref<BaseMob> mob;
};
