#pragma once
// A volume that runs its editor-wired reaction when the knife flies in; by default only once.
#include "game/knife/KnifeTrigger.h"
#include "game/world/objects/SceneEvent.h"

class ActionKnifeTrigger : public KnifeTrigger {
public:
    SceneEvent OnTriggerEnter;
    bool once = true;

    void Activate(Knife* knife) override;
    void Deactivate(Knife* /*knife*/) override {}
    bool Activated() const { return activated; }

    static void Reflect(engine::TypeBuilder<ActionKnifeTrigger>& t);

private:
    bool activated = false;
};
