#pragma once
// A pickup the knife collects by flying into it: once per enabling it switches its own object
// off and runs OnGathered, which the resource and star pickups fill in.
#include "game/knife/KnifeTrigger.h"

class GatherableObject : public KnifeTrigger {
public:
    bool IsGathered() const { return isGathered; }

    // Collects it unless already collected.
    void Activate(Knife* knife) override;
    void Deactivate(Knife* knife) override;

    // Available again.
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<GatherableObject>& t);

protected:
    // Runs after the object was switched off.
    virtual void OnGathered() {}

private:
    bool isGathered = false;
};
