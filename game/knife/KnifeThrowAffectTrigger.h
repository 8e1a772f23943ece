#pragma once
// Scales the next throw of a knife that sticks inside its box (by half unless set otherwise).
#include "engine/core/Object.h"
#include "game/knife/KnifeBoxTrigger.h"
#include "game/world/geometry/TransformPointData.h"

class KnifeController;

class KnifeThrowAffectTrigger : public KnifeBoxTrigger {
public:
    float throwBuff = 0.5f;
    engine::Ref<KnifeController> knifeController;  // injected

    // The knife's next throw is multiplied by throwBuff.
    void AffectKnife(Knife* knife);
    void Activate(Knife* /*knife*/) override {}
    void Deactivate(Knife* /*knife*/) override {}

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<KnifeThrowAffectTrigger>& t);

private:
    void HandleKnifePlace(TransformPointDataPtr point);
};
