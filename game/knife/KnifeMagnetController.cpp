/*
 * Lends the current knife a pooled magnet and carries it along. A knife change returns the old
 * magnet and may take a new one; LateUpdate then moves whichever magnet is held. The magnet
 * reference stays empty while there is no knife or its radius is not above zero, and disabling the
 * component empties it too.
 */
#include "game/knife/KnifeMagnetController.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/Magnet.h"

namespace {

// Where the transform is now: the simulation's pose lags when a parent moved this frame.
engine::Vector3 CenterOfMass(Knife& knife) {
    const engine::Transform* t = knife.transform();
    const engine::RigidBody* body = knife.rigidbody.get();
    // The body's centre is a local offset, so it is turned by the rotation before being added to
    // the position.
    return body ? t->position() + t->rotation() * body->centerOfMass() : t->position();
}

}  // namespace

Knife* KnifeMagnetController::CurrentKnife() const {
    return currentKnife.get();
}

Magnet* KnifeMagnetController::GetMagnet() const {
    return magnet.get();
}

void KnifeMagnetController::OnEnable() {
    if (KnifeController* controller = knifeController.get())
        SubscribeWhileEnabled(controller->KnifeChanged, &KnifeMagnetController::HandleKnifeChange);
}

void KnifeMagnetController::OnDisable() {
    ReturnMagnet();
}

void KnifeMagnetController::HandleKnifeChange(Knife* knife) {
    currentKnife = knife;
    // Returned ahead of the early exits, so a missing knife or one without a radius does not keep
    // its predecessor's magnet.
    ReturnMagnet();
    if (!knife) return;
    const float radius = knife->MagnetRadius().Value();
    if (!(radius > 0.0f)) return;
    magnet = PoolManager::Pool(magnetPrefab.get());
    if (Magnet* taken = magnet.get()) taken->SetRadius(radius);
}

void KnifeMagnetController::ReturnMagnet() {
    if (Magnet* old = magnet.get()) old->PushToPool();
    // Dropping the reference keeps a second call, such as a disable after a knife change, from
    // pushing the same magnet twice.
    magnet = nullptr;
}

void KnifeMagnetController::LateUpdate() {
    Knife* knife = currentKnife.get();
    Magnet* current = magnet.get();
    if (!knife || !current) return;
    current->transform()->SetPosition(CenterOfMass(*knife));
}

void KnifeMagnetController::Reflect(engine::TypeBuilder<KnifeMagnetController>& t) {
    t.Base<engine::Behaviour>()
        .Field("magnetPrefab", &KnifeMagnetController::magnetPrefab)
        .Inject("knifeController", &KnifeMagnetController::knifeController);
}

REFLECT_TYPE(KnifeMagnetController);
