#pragma once
// A struck object shivers: a knife that sticks makes resonationRoot pulse in scale and the
// knife quiver along the contact normal, following the material's resonance curve, scaled by
// how hard the knife came in.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/world/objects/CollisionReaction.h"

class ResonateCollisonReaction : public CollisionReaction {
public:
    static constexpr float COLLISION_IMPULSE_CAP = 20.0f;  // the impulse of the full effect

    engine::Ref<engine::Transform> resonationRoot;
    float effectMultiplier = 1.0f;

    // Only for a stuck knife: starts a resonance beside any already running.
    void React(CollisionInfo collisionInfo) override;
    // The knife's mass times its contact speed, as a share of the cap (0..1).
    static float Impulse(float knifeMass, float contactSpeed);
    // Impulse divided axis by axis by the root's size; no growth along an axis without size.
    static engine::Vector3 Growth(float impulse, engine::Vector3 rootSize);
    int RunningResonances() const { return running; }

    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<ResonateCollisonReaction>& t);

private:
    engine::Routine Resonate(float impulse, CollisionInfo info);
    // The mesh bounds on the root's object times the root's own scale; one without a mesh.
    engine::Vector3 RootSize() const;
    bool KnifeStillHere(const CollisionInfo& info) const;

    int running = 0;
    // The root's scale before the first of the running resonances: every one ends there.
    engine::Vector3 baseScale = engine::Vector3::one();
};
