/*
 * Carries an object to a magnet with a routine that advances once per frame. Awake picks the body
 * and one solid collider, and each enabling restores their starting state and restarts the delay.
 * AttractTo stores the magnet and starts the routine, which waits for the object to settle, takes
 * it out of the simulation and then steps it towards the magnet's current position.
 */
#include "game/knife/MagnetableObject.h"

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Magnet.h"
#include "game/world/objects/ActiveHierarchy.h"

using engine::Vector3;

namespace {

float Now() {
    return static_cast<float>(engine::Time::time);
}

// A magnet back in its pool no longer pulls: the object may take the next one.
bool IsLive(const Magnet* m) {
    return m && m->isActiveAndEnabled();
}

}  // namespace

Magnet* MagnetableObject::GetMagnet() const {
    return magnet.get();
}

void MagnetableObject::Awake() {
    rigidbody = GetComponent<engine::RigidBody>();
    collider = nullptr;
    // Children are not yet active in the hierarchy while the object wakes.
    for (engine::Collider* c : ActiveHierarchy::GetComponents<engine::Collider>(gameObject())) {
        // Triggers are passed over, so SetPhysical does not switch them off for the flight.
        if (c->isTrigger()) continue;
        collider = c;
        break;
    }
    // Recorded here because a flight makes the body kinematic, after which the starting state
    // could no longer be read from it.
    isPhysical = rigidbody && !rigidbody->isKinematic();
}

void MagnetableObject::OnEnable() {
    SetPhysical(isPhysical);
    initTime = Now();
    if (autoCollectOnEnable) AttractTo(Magnet::GetNearestMagnet(Vector3::zero()));
}

void MagnetableObject::OnDisable() {
    StopAllRoutines();
    magnet = nullptr;
    // A flight leaves the part scaled, so it is put back for the next enabling.
    if (engine::Transform* part = scaleTransform.get()) part->SetLocalScale(Vector3::one());
}

void MagnetableObject::SetPhysical(bool physical) {
    if (engine::RigidBody* body = rigidbody.get()) body->SetIsKinematic(!physical);
    if (engine::Collider* solid = collider.get()) solid->SetEnabled(physical);
}

void MagnetableObject::AttractTo(Magnet* m) {
    // A live magnet keeps its object; a null or disabled one is replaced, and the new flight
    // starts again from zero speed.
    if (IsLive(magnet.get())) return;
    magnet = m;
    StopAllRoutines();
    StartRoutine(FlightRoutine());
}

bool MagnetableObject::IsSettling() const {
    const engine::RigidBody* body = rigidbody.get();
    if (body && body->velocity().magnitude() > RIGIDBODY_VEL_THRESH) return true;
    // The comparison includes equality, so even with a delay of 0 the object still counts as
    // settling at the moment it was enabled.
    return Now() - initTime <= delay;
}

engine::Routine MagnetableObject::FlightRoutine() {
    Flight flight;
    while (IsSettling()) co_await engine::NextFrame();
    SetPhysical(false);
    while (gameObject()->activeInHierarchy()) {
        // Without a live magnet the object hangs where it is, and the loop goes on waiting.
        if (const Magnet* target = magnet.get(); IsLive(target))
            Step(*target, flight, engine::Time::deltaTime);
        co_await engine::NextFrame();
    }
}

void MagnetableObject::Step(const Magnet& target, Flight& flight, float dt) {
    engine::Transform* own = transform();
    const Vector3 goal = target.transform()->position();
    const Vector3 d = goal - own->position();
    // Speed grows before the move: with dt = 0.02 the first step has speed 1 and covers 0.02, the
    // second has speed 2 and covers 0.04.
    flight.speed += dt * ACCELERATION;
    const Vector3 step = d.normalized() * (dt * flight.speed);
    // The last step lands on the magnet itself instead of overshooting it.
    own->SetPosition(step.sqrMagnitude() > d.sqrMagnitude() ? goal : own->position() + step);
    flight.scaleProgress += dt * SCALE_SPEED;
    ScaleTo(d.sqrMagnitude(), flight.scaleProgress);
}

void MagnetableObject::ScaleTo(float sqrDistance, float progress) {
    engine::Transform* part = scaleTransform.get();
    const AnimationCurveScriptableObject* curve = scaleCurve.get();
    if (!part || !curve) return;
    const float s = curve->Evaluate(sqrDistance);
    // The blend starts from the current scale each frame. At 5 per second progress reaches 1 after
    // 0.2 seconds, and from then on the part follows the curve exactly.
    part->SetLocalScale(Vector3::Lerp(part->localScale(), {s, s, s}, engine::Mathf::Clamp01(progress)));
}

void MagnetableObject::Reflect(engine::TypeBuilder<MagnetableObject>& t) {
    t.Base<engine::Behaviour>()
        .Field("scaleTransform", &MagnetableObject::scaleTransform)
        .Field("scaleCurve", &MagnetableObject::scaleCurve)
        .Field("delay", &MagnetableObject::delay)
        .Field("autoCollectOnEnable", &MagnetableObject::autoCollectOnEnable);
}

REFLECT_TYPE(MagnetableObject);
