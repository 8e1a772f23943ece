#pragma once
// A checkpoint that raises its flag (the animator's "Raise" bool) the first time the knife
// passes through it.
#include "engine/render/Animator.h"
#include "game/world/checkpoints/CheckPointTrigger.h"

class CheckpointPlatform : public CheckPointTrigger {
public:
    static constexpr int RAISE_ANIM_BOOL = engine::Animator::StringToHash("Raise");

    engine::Ref<engine::Animator> animator;

    bool IsRaised() const { return isRaised; }

    // Every activation invokes Activated; only the first raises the flag.
    void Activate(Knife* knife) override;

    static void Reflect(engine::TypeBuilder<CheckpointPlatform>& t);

private:
    bool isRaised = false;
};
