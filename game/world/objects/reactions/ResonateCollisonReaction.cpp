/*
 * Turns the momentum of a sticking knife into a short pulse. React works out an impulse and starts
 * Resonate, which samples the material's curve frame by frame, scales the root and shifts the
 * knife along the contact normal. Pulses may overlap and share running and baseScale, so the rest
 * scale is recorded by the first alone and the last pulse to write in a frame decides the root's
 * scale. OnDisable puts right what a pulse cut short could not finish.
 */
#include "game/world/objects/reactions/ResonateCollisonReaction.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/world/objects/CollisionMaterial.h"

// A mass of 2 at speed 5 gives 10 / 20 = 0.5; a product of 20 or more gives 1.
float ResonateCollisonReaction::Impulse(float knifeMass, float contactSpeed) {
    return std::clamp(knifeMass * contactSpeed, 0.0f, COLLISION_IMPULSE_CAP) / COLLISION_IMPULSE_CAP;
}

// An impulse of 0.5 on a root of size (2, 0.5, 0) gives (0.25, 1, 0), so a small root swells more
// than a large one.
engine::Vector3 ResonateCollisonReaction::Growth(float impulse, engine::Vector3 rootSize) {
    auto axis = [impulse](float size) { return size != 0.0f ? impulse / size : 0.0f; };
    return {axis(rootSize.x), axis(rootSize.y), axis(rootSize.z)};
}

void ResonateCollisonReaction::React(CollisionInfo collisionInfo) {
    if (!collisionInfo.isStucked) return;
    Knife* knife = collisionInfo.knife.get();
    if (!knife || !resonationRoot) return;
    const engine::RigidBody* body = knife->rigidbody.get();
    // A knife without a body counts as massless: the pulse still runs, but with an impulse of 0 it
    // moves nothing.
    const float impulse = Impulse(body ? body->mass() : 0.0f, collisionInfo.collisionVelocity.magnitude());
    StartRoutine(Resonate(impulse, collisionInfo));
}

// Uses the root without a test, so a caller must have found resonationRoot set, as Resonate does.
engine::Vector3 ResonateCollisonReaction::RootSize() const {
    const engine::Transform* root = resonationRoot.get();
    const auto* filter = root->gameObject()->GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return engine::Vector3::one();
    return engine::Vector3::Scale(mesh->bounds().size(), root->localScale());
}

bool ResonateCollisonReaction::KnifeStillHere(const CollisionInfo& info) const {
    // A knife thrown off or respawned meanwhile is no longer ours to move.
    const Knife* knife = info.knife.get();
    const CollisionObject* receiver = collisionObject.get();
    return knife && receiver && knife->IsStucked() && knife->transform()->IsChildOf(receiver->transform());
}

engine::Routine ResonateCollisonReaction::Resonate(float impulse, CollisionInfo info) {
    const CollisionObject* receiver = collisionObject.get();
    const CollisionMaterial* material = receiver ? receiver->collisionMaterial.get() : nullptr;
    const AnimationCurveScriptableObject* curveAsset = material ? material->resonation.get() : nullptr;
    engine::Transform* root = resonationRoot.get();
    // Leaves before running is raised, so no decrement is owed. The length test also protects the
    // look-up of the last key below.
    if (!curveAsset || !root || curveAsset->Value.length() == 0) co_return;
    const engine::AnimationCurve& curve = curveAsset->Value;
    const float duration = curve[curve.length() - 1].time;
    const engine::Vector3 growth = Growth(impulse, RootSize());
    // A later pulse may begin while the root is already deformed; recording the scale then would
    // make that deformation permanent.
    if (running++ == 0) baseScale = root->localScale();
    const engine::Vector3 normal = info.contact.normal;
    engine::Transform* knife = info.knife ? info.knife->transform() : nullptr;
    engine::Vector3 centre = knife ? knife->position() : engine::Vector3::zero();
    engine::Vector3 previousOffset = engine::Vector3::zero();
    for (float t = 0.0f; t <= duration; t += engine::Time::deltaTime) {
        const float a = curve.Evaluate(t) * effectMultiplier;
        if (KnifeStillHere(info)) {
            // Taken back from where the knife is now, so it quivers about wherever it is carried.
            centre = knife->position() - previousOffset;
            // Kept for the next frame to subtract: a knife at 5 with offset 0.2 that is carried 1
            // further stands at 6.2, which gives a new centre of 6.
            previousOffset = normal * (a * impulse);
            knife->SetPosition(centre + previousOffset);
        }
        if (engine::Transform* r = resonationRoot.get()) r->SetLocalScale(baseScale + growth * a);
        co_await engine::NextFrame();
    }
    // Resets the scale even while other pulses run; they write their own again on their next step.
    --running;
    if (engine::Transform* r = resonationRoot.get()) r->SetLocalScale(baseScale);
    if (KnifeStillHere(info)) knife->SetPosition(centre);
}

void ResonateCollisonReaction::OnDisable() {
    // Routines stop with the object (not with the component): the pulse ends where it began.
    if (gameObject()->activeInHierarchy()) return;
    // Routines that were stopped never reach their own decrement. Without this reset the count
    // would stay above 0 and the next pulse would not record its base scale.
    if (running > 0)
        if (engine::Transform* r = resonationRoot.get()) r->SetLocalScale(baseScale);
    running = 0;
}

void ResonateCollisonReaction::Reflect(engine::TypeBuilder<ResonateCollisonReaction>& t) {
    t.Base<CollisionReaction>()
        .Field("resonationRoot", &ResonateCollisonReaction::resonationRoot)
        .Field("effectMultiplier", &ResonateCollisonReaction::effectMultiplier);
}

REFLECT_TYPE(ResonateCollisonReaction);
