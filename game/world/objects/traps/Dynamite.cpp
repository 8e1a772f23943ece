/*
 * Carries out a blast as a fixed chain of steps around the charge's position. Activate and
 * DamagableDynamite both come in through Explode, which handles panes, damageable objects and
 * loose bodies first, then the knife and the ground if the settings ask for them, and the effect
 * last. Nothing marks the charge as spent, so every call to Explode is a full blast.
 */
#include "game/world/objects/traps/Dynamite.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/destructibles/glass/BreakableSurface.h"
#include "game/world/objects/platforms/GridPlatform.h"

void Dynamite::Awake() {
    // The offsets form a plus: the centre and its four neighbours, in world units. They are filled
    // in only here, so switching destroyGrounds on after Awake leaves the list empty and no cell
    // is cleared.
    if (destroyGrounds) explosionGrid = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
}

void Dynamite::Activate(engine::GameObject* activator) {
    ActivatableObject::Activate(activator);
    Explode();
}

// A blast cannot be taken back, so this does nothing, and the base class's Deactivate is not run
// either.
void Dynamite::Deactivate(engine::GameObject*) {}

bool Dynamite::InReach(engine::Vector3 p, engine::Vector3 center) const {
    // Squares are compared, so no root is needed, and the edge counts as inside. With radius 3, a
    // point off by (2, 2, 0) gives 8 against 9 and is in reach; (3, 1, 0) gives 10 and is not.
    // Callers pass an object's position, so a large object whose origin lies outside is left
    // alone.
    return (p - center).sqrMagnitude() <= radius * radius;
}

void Dynamite::Explode() {
    const engine::Vector3 p = transform()->position();
    // Each list is gathered when its step starts, so pieces made by a step are pushed later.
    BreakSurfaces(p);
    DamageObjects(p);
    PushBodies(p);
    if (knifeDamage > 0) DamageKnife(p);
    if (destroyGrounds) DestroyGrounds(p);
    if (PoolableParticles* effect = explosionEffect.get()) {
        if (PoolableParticles* e = PoolManager::Pool(effect)) e->transform()->SetPosition(p);
    }
    // Only the model goes; the charge's own object stays active.
    if (engine::GameObject* mesh = meshRoot.get()) mesh->SetActive(false);
}

void Dynamite::BreakSurfaces(engine::Vector3 center) {
    for (Shard::BreakableSurface* s : engine::FindObjectsOfType<Shard::BreakableSurface>())
        if (s->isActiveAndEnabled() && InReach(s->transform()->position(), center)) s->Break({center.x, center.y});
}

void Dynamite::DamageObjects(engine::Vector3 center) {
    for (DamagableObject* d : engine::FindObjectsOfType<DamagableObject>()) {
        if (!d->isActiveAndEnabled() || !InReach(d->transform()->position(), center)) continue;
        // Other damageable traps, such as barrels and shootable charges, are hit here too, which
        // lets one blast lead to another. The zero vector stands for a hit without a place, which
        // SuspendedSaw replaces with its own position.
        d->ApplyDamage(DamageData(damage, DamagePowerType::Normal, false, engine::Vector3::zero()));
    }
}

void Dynamite::PushBodies(engine::Vector3 center) {
    for (engine::RigidBody* body : engine::FindObjectsOfType<engine::RigidBody>()) {
        if (!InReach(body->transform()->position(), center)) continue;
        // The knife is left to DamageKnife and gets no push from the blast.
        if (body->gameObject()->GetComponent<Knife>()) continue;
        // With force 10 the lift is drawn between 0 and 2. VelocityChange leaves mass out, so
        // heavy and light bodies are thrown alike.
        body->AddExplosionForce(force, center, radius, engine::Random::Range(0.0f, force * UP_MULT),
                                engine::ForceMode::VelocityChange);
    }
}

void Dynamite::DamageKnife(engine::Vector3 center) {
    if (damageOnlyStuckedKnife) {
        // The knife is looked up through this charge's object, not by distance, so the radius
        // plays no part here. Only the first one found is hurt.
        const std::vector<Knife*> stuck = ActiveHierarchy::GetComponents<Knife>(gameObject());
        if (!stuck.empty()) stuck.front()->ApplyDamage(knifeDamage, true);
        return;
    }
    KnifeController* controller = DIContainer::Get<KnifeController>();
    Knife* knife = controller ? controller->GetKnife() : nullptr;
    // The knife must be strictly inside the reach.
    if (knife && (knife->transform()->position() - center).sqrMagnitude() < radius * radius)
        knife->ApplyDamage(knifeDamage, true);
}

void Dynamite::DestroyGrounds(engine::Vector3 center) {
    const std::vector<GridPlatform*> grids = engine::FindObjectsOfType<GridPlatform>();
    // Every cell first, then the rebuilds, so a block is shaped by its neighbours' final state.
    for (GridPlatform* grid : grids) {
        for (const engine::Vector3& offset : explosionGrid) {
            const GridIndex cell = grid->WordlPosToIndex(center + offset, true, false);
            // Near a grid's border some of the five points fall outside it; those are skipped.
            if (grid->IsValidIndeces(cell.x, cell.y)) grid->SetCell(cell.x, cell.y, 0, false);
        }
    }
    for (GridPlatform* grid : grids) {
        const GridPlatform::BeforeDestroy unstuck = grid->IsCentral() ? &Dynamite::RestuckKnifeOnGroundBlockDestroy
                                                                      : GridPlatform::BeforeDestroy();
        for (const engine::Vector3& offset : explosionGrid) {
            const GridIndex cell = grid->WordlPosToIndex(center + offset, false, false);
            grid->RebuildCellNeighbours(cell.x, cell.y, unstuck);
        }
    }
}

// It is static and uses nothing of the charge, so a grid can call it without a Dynamite at hand.
void Dynamite::RestuckKnifeOnGroundBlockDestroy(engine::GameObject* block, int) {
    if (!block) return;
    const std::vector<Knife*> stuck = ActiveHierarchy::GetComponents<Knife>(block);
    if (!stuck.empty()) stuck.front()->Unstuck();
}

void Dynamite::Reflect(engine::TypeBuilder<Dynamite>& t) {
    t.Base<ActivatableObject>()
        .Field("force", &Dynamite::force)
        .Field("radius", &Dynamite::radius)
        .Field("damage", &Dynamite::damage)
        .Field("knifeDamage", &Dynamite::knifeDamage)
        .Field("damageOnlyStuckedKnife", &Dynamite::damageOnlyStuckedKnife)
        .Field("destroyGrounds", &Dynamite::destroyGrounds)
        .Field("explosionEffect", &Dynamite::explosionEffect)
        .Field("meshRoot", &Dynamite::meshRoot);
}

REFLECT_TYPE(Dynamite);
