/*
 * Applies the throw buff when a knife is placed inside the trigger's box. The work hangs on the
 * controller's KnifePlaced event, while the Activate and Deactivate overrides are empty.
 * HandleKnifePlace checks the point and then passes the controller's current knife to AffectKnife.
 */
#include "game/knife/KnifeThrowAffectTrigger.h"

#include "engine/physics/Collider.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

void KnifeThrowAffectTrigger::OnEnable() {
    if (KnifeController* controller = knifeController.get())
        SubscribeWhileEnabled(controller->KnifePlaced, &KnifeThrowAffectTrigger::HandleKnifePlace);
}

void KnifeThrowAffectTrigger::HandleKnifePlace(TransformPointDataPtr point) {
    engine::Collider* box = Trigger();
    // Tests the placed point against the collider's bounds, not the knife's own shape. A missing
    // point or collider means no buff.
    if (!point || !box || !box->bounds().Contains(point->WorldPos())) return;
    AffectKnife(knifeController ? knifeController->GetKnife() : nullptr);
}

void KnifeThrowAffectTrigger::AffectKnife(Knife* knife) {
    if (knife) knife->SetThrowBuff(throwBuff);
}

void KnifeThrowAffectTrigger::Reflect(engine::TypeBuilder<KnifeThrowAffectTrigger>& t) {
    t.Base<KnifeBoxTrigger>()
        .Field("throwBuff", &KnifeThrowAffectTrigger::throwBuff)
        .Inject("knifeController", &KnifeThrowAffectTrigger::knifeController);
}

REFLECT_TYPE(KnifeThrowAffectTrigger);
