#pragma once
// A knife that steers itself in flight: after a delay that winds its spin down, it turns
// its downward axis (the tip) toward the direction it flies.
#include "game/knife/Knife.h"

class StableKnife : public Knife {
public:
    float stabilisationDelay = 0.0f;  // length of the delay phase in progress units
    float stabilisationTime = 0.0f;   // seconds one progress unit lasts
    float stabilisationSpeed = 0.0f;
    float stabilisationProgress = 0.0f;  // run time

    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<StableKnife>& t);

protected:
    void ThrowInner(engine::Vector3 throwForce, engine::Vector3 throwPlaneNormal, float multiplier) override;
};
