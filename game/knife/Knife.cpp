/*
 * Runs a knife through its cycle of throw, contact and rest. A throw detaches the knife and
 * launches the body, while a routine restores the collision layers in steps. Contacts go to
 * HandleCollision, which either sticks the knife to the surface or marks it failed, and raises
 * events for both. The flags isStucked and isFailed, the body's kinematic state and the collider
 * layers must change together, which Stuck and Unstuck see to. Stats are rebuilt from knifeData by
 * UpdateData.
 */
#include "game/knife/Knife.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/PoolManager.h"
#include "game/knife/KnifeDataDependency.h"
#include "game/knife/KnifePhysics.h"
#include "game/knife/KnifeTrigger.h"
#include "game/world/geometry/CustomPivot.h"
#include "game/world/objects/Blinker.h"
#include "game/world/objects/CollisionMaterial.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/IBreakableSurface.h"
#include "game/world/objects/IDamagable.h"
#include "game/world/objects/IProjectile.h"
#include "game/world/objects/PolygonCollider.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

float Knife::Now() {
    return static_cast<float>(engine::Time::time);
}

// ---- creation ----

void Knife::Awake() {
    if (!rigidbody) rigidbody = GetComponent<engine::RigidBody>();
    // The lowest float lies before any game time, so IsInvincible starts out false.
    invincibleEndTime = std::numeric_limits<float>::lowest();
    // A copy of a knife that already woke carries its blinker along.
    blinker = GetComponent<Blinker>();
    if (!blinker) blinker = gameObject()->AddComponent<Blinker>();
}

// Null data is allowed: UpdateData then clears buffs and skills but leaves the base values as they
// were.
void Knife::Init(KnifeData* data) {
    throwForceBuff = 1.0f;
    knifeData = data;
    UpdateData();
}

// ---- throw ----

bool Knife::IsLaunching() const {
    // The kinematic test matters when a knife is placed again while its launch routine still
    // waits: it is then at rest and may be thrown.
    return engine::RoutineScheduler::Main().IsRunning(launchRoutine) && !IsKinematic();
}

bool Knife::IsKinematic() const {
    const engine::RigidBody* body = rigidbody.get();
    return body && body->isKinematic();
}

void Knife::Throw(Vector3 force, Vector3 throwPlaneNormal) {
    if (!isStucked) return;
    // Still stuck while the launch frees it: a second swipe now must not add a second impulse.
    if (IsLaunching()) return;
    // A force equal to minForce is refused, and so is NaN, because the comparison is negated. A
    // refused throw returns before the buff is reset, so the buff waits for the next one.
    if (!(force.magnitude() > minForce)) return;
    ThrowInner(force, throwPlaneNormal, throwForceBuff);
    throwForceBuff = 1.0f;
}

void Knife::ThrowInner(Vector3 throwForce, Vector3 throwPlaneNormal, float multiplier) {
    // Both clocks restart here: throwTime opens the window in which failed contacts are forgiven,
    // and collisionEnterTime keeps OnCollisionStay from judging the old contact at once.
    throwTime = collisionEnterTime = Now();
    CollisionMaterial* surface = nullptr;
    // The surface is read from the parent, so this must run before SetParent(nullptr) below.
    if (engine::Transform* parent = transform()->parent())
        if (auto* receiver = parent->gameObject()->GetComponent<CollisionObject>())
            surface = receiver->collisionMaterial.get();
    failsCounter = 0;
    failDamageApplied = false;

    SetParent(nullptr);
    // With a plane normal of (0, 0, 1) the cross product is (-1, 0, 0). A throw to the right then
    // gives a negative dot product and a spin of -angularSpeed, clockwise; a throw to the left
    // gives the opposite. A vertical throw counts as rightward.
    const Vector3 c = Vector3::Cross(throwPlaneNormal, Vector3::up());
    signedAngularSpeed = Vector3::Dot(c, throwForce) > 0.0f ? angularSpeed : -angularSpeed;
    if (engine::RigidBody* body = rigidbody.get()) {
        // The body must be dynamic before it gets velocity, since a kinematic one is not moved by
        // forces.
        body->SetIsKinematic(false);
        // The impulse as the velocity change it makes: a body built kinematic until the next
        // step has no mass yet to take an impulse.
        if (body->mass() > 0.0f)
            body->AddForce(throwForce * (multiplier / body->mass()), engine::ForceMode::VelocityChange);
        // Set before the spin so that a lower limit on the body does not clip it. The body works
        // in radians: 360 degrees per second is about 6.28.
        body->SetMaxAngularVelocity(angularSpeed * engine::Mathf::Deg2Rad);
        body->SetAngularVelocity(throwPlaneNormal *
                                 (signedAngularSpeed * engine::Mathf::Deg2Rad * multiplier));
    }

    Throwed.Raise(this, Vector2(throwForce.x, throwForce.y), signedAngularSpeed, surface);
    // A knife placed again during a launch is thrown afresh: the old launch must not touch it.
    StopRoutine(launchRoutine);
    launchRoutine = StartRoutine(ThrowUnstuckRoutine(throwForce));
}

// isStucked stays true until the end of this routine, so OnCollisionEnter ignores touches on the
// surface being left, and Throw relies on IsLaunching to refuse a second swipe.
engine::Routine Knife::ThrowUnstuckRoutine(Vector3 throwForce) {
    const Vector3 normal = currentPointData ? currentPointData->WorldNormal() : Vector3::up();
    // For a surface facing up, a force of (3, 4, 0) gives 0.8 and takes the stepped release. A
    // force of (0, -5, 0) gives -1: the knife is driven into the surface, so its colliders work at
    // once.
    const float d = Vector3::Dot(throwForce.normalized(), normal);
    if (d >= 0.0f) {
        // Away from the surface: the body leaves first, the blades one step later.
        for (int i = 0; i < UNSTUCK_BODY_FIX_UPD_WAIT_COUNTS; ++i) co_await engine::WaitForFixedUpdate();
        SetLayer(CollidersObjects(), ACTIVE_LAYER);
        // Must follow the line above, which also switches on any blade objects in the knife's own
        // list.
        SetBladesLayer(DISABLED_LAYER);
        for (int i = 0; i < UNSTUCK_BLADES_FIX_UPD_WAIT_COUNTS; ++i) co_await engine::WaitForFixedUpdate();
        SetBladesLayer(ACTIVE_LAYER);
    } else {
        SetLayer(CollidersObjects(), ACTIVE_LAYER);
    }
    co_await engine::WaitForSeconds(UNSTUCK_WAIT);
    // Placed or stuck again meanwhile: it stays stuck.
    if (!IsKinematic()) isStucked = false;
}

// ---- sticking, placing, freeing ----

void Knife::Stuck(TransformPointDataPtr point) {
    // Kept after the knife leaves, because ThrowUnstuckRoutine needs its normal. A null point is
    // allowed: the knife freezes where it is, without a parent.
    currentPointData = point;
    if (engine::RigidBody* body = rigidbody.get()) {
        body->SetIsKinematic(true);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    isStucked = true;
    isFailed = false;
    SetLayer(CollidersObjects(), DISABLED_LAYER);
    // Listeners run while the knife still has its old parent, though it is already kinematic and
    // on the disabled layer.
    Placed.Raise(point);
    SetParent(point ? point->Transform() : nullptr);
}

// Sticks first, then moves, so the knife is frozen and parented before it is aligned. With an
// anchor, the target's pivot wins over the point's position and normal; without one, only a pivot
// moves the knife.
void Knife::PlaceTo(TransformPointDataPtr point) {
    Stuck(point);
    engine::Transform* target = point ? point->Transform() : nullptr;
    CustomPivot* pivot = target ? target->gameObject()->GetComponent<CustomPivot>() : nullptr;
    if (CustomPivot* anchor = defaultStuckAnchor.get()) {
        if (pivot)
            anchor->MoveAndRotateTo(*pivot);
        else if (point)
            anchor->MoveAndRotateTo(point->WorldPos(), point->WorldNormal());
    } else if (pivot) {
        transform()->SetPosition(pivot->Position());
    }
}

// Frees the knife in one go, with no impulse and no stepped layers, and clears isFailed too. A
// caller that wants the knife failed must set the flag afterwards.
void Knife::Unstuck() {
    SetParent(nullptr);
    if (engine::RigidBody* body = rigidbody.get()) body->SetIsKinematic(false);
    isStucked = false;
    isFailed = false;
    SetLayer(CollidersObjects(), ACTIVE_LAYER);
}

void Knife::SetParent(engine::Transform* newParent) {
    engine::Transform* own = transform();
    if (engine::Transform* old = own->parent())
        if (auto* receiver = old->gameObject()->GetComponent<PlaceTransformNotificationReciever>())
            receiver->OnRemove(this);
    if (newParent)
        if (auto* receiver = newParent->gameObject()->GetComponent<PlaceTransformNotificationReciever>())
            receiver->OnPlace(this);
    // A child of an inactive parent would go inactive as well, so in that case the knife keeps the
    // parent it has.
    if (!newParent || newParent->gameObject()->activeInHierarchy()) {
        own->SetParent(newParent, true);
        // Reparenting that keeps the world placement rewrites the local scale, so a detached knife
        // is put back to one.
        if (!newParent) own->SetLocalScale(Vector3::one());
    }
    Vector3 p = own->position();
    // Play happens in the plane z = 0; a knife that came off at z = 0.3 is pulled back to it.
    own->SetPosition({p.x, p.y, 0.0f});
}

void Knife::SetLayer(const std::vector<Ref<GameObject>>& objects, int layer) {
    for (const auto& o : objects)
        if (GameObject* go = o.get()) go->SetLayer(layer);
}

void Knife::SetBladesLayer(int layer) {
    for (Blade& blade : blades) SetLayer(blade.CollidersObjects(), layer);
}

// ---- copies, dummies, pool ----

void Knife::CopyPropertiesFrom(Knife* source) {
    // Stats are rebuilt from the shared data, so the source's buffs do not carry over. The parent
    // is set before the local position and rotation, which are relative to it.
    throwForceBuff = 1.0f;
    knifeData = source->knifeData;
    UpdateData();
    SetParent(source->transform()->parent());
    transform()->SetLocalPositionAndRotation(source->transform()->localPosition(),
                                             source->transform()->localRotation());
}

void Knife::SetAsDummy() {
    // Lasts only until Stuck, Unstuck or a launch writes the layers again.
    SetLayer(CollidersObjects(), DUMMY_LAYER);
}

void Knife::PushToPool() {
    // Detaching first lets the old parent's receiver hear OnRemove and resets the scale before the
    // knife is stored.
    SetParent(nullptr);
    PoolManager::PushToMainSceneRoot(this);
}

// ---- forces ----

void Knife::ApplyForce(Vector3 force, Vector3 position) {
    if (engine::RigidBody* body = rigidbody.get())
        body->AddForceAtPosition(force, position, engine::ForceMode::Impulse);
}

void Knife::DragRotation(float dt) {
    engine::RigidBody* body = rigidbody.get();
    if (isStucked || !body) return;
    const Vector3 w = body->angularVelocity();
    if (w == Vector3::zero()) return;
    // Takes off a share of the spin: with a coefficient of 2 and dt of 0.02, a spin of 10 drops to
    // 9.6. The product of dt and the coefficient must stay below 1, or the spin stops or reverses.
    body->SetAngularVelocity(w - w * dt * DRAG_ROTATION);
}

// ---- colliders and blades ----

bool Knife::IsOnKnifeLayer(const GameObject* object) {
    return object && (object->layer() == ACTIVE_LAYER || object->layer() == DISABLED_LAYER);
}

// Lists each object once, even when it carries several colliders or both kinds. Inactive children
// are included, so they are on the right layer when they are switched on.
std::vector<Ref<GameObject>> Knife::GetKnifeCollidersObjects(GameObject* root) {
    std::vector<Ref<GameObject>> found;
    auto add = [&found](GameObject* go) {
        for (const auto& o : found)
            if (o.get() == go) return;
        found.emplace_back(go);
    };
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true)) add(c->gameObject());
    for (PolygonCollider* p : root->GetComponentsInChildren<PolygonCollider>(true)) add(p->gameObject());
    return found;
}

// Searched once, on first use; colliders added to the knife later are not picked up.
const std::vector<Ref<GameObject>>& Knife::CollidersObjects() {
    if (!collidersObjectsFound) {
        collidersObjectsFound = true;
        collidersObjects = GetKnifeCollidersObjects(gameObject());
    }
    return collidersObjects;
}

// Returns a list that the next call overwrites, holding pointers into blades. Copy it to keep it,
// and drop it if blades changes. A null collider gives an empty list.
const std::vector<Blade*>& Knife::GetBladesByCollider(const engine::Collider* collider) {
    if (bladesResult.capacity() < blades.size()) bladesResult.reserve(blades.size());
    bladesResult.clear();
    const GameObject* object = collider ? collider->gameObject() : nullptr;
    if (!object) return bladesResult;
    for (Blade& blade : blades) {
        const GameObject* bladeObject = blade.bladeObject.get();
        if (bladeObject && bladeObject->activeSelf() && blade.HasColliderObject(object))
            bladesResult.push_back(&blade);
    }
    return bladesResult;
}

// ---- trigger volumes ----

void Knife::OnTriggerEnter(engine::Collider* other) {
    KnifeTrigger* trigger = other ? other->gameObject()->GetComponent<KnifeTrigger>() : nullptr;
    if (!trigger) return;
    const float now = Now();
    // Several colliders of the knife can enter one volume, so the same trigger is ignored until
    // more than TRIGGER_TIME_THRESH has passed. A different trigger is taken at once.
    if (!(now - lastTriggerEnterTime > TRIGGER_TIME_THRESH) && lastEnterTrigger.get() == trigger) return;
    lastTriggerEnterTime = now;
    // Recorded before Activate, so that OnDisable can still leave the trigger if activation
    // disables the knife.
    lastEnterTrigger = trigger;
    trigger->Activate(this);
    TriggerEntered.Raise(trigger);
}

void Knife::OnTriggerExit(engine::Collider* other) {
    KnifeTrigger* trigger = other ? other->gameObject()->GetComponent<KnifeTrigger>() : nullptr;
    if (trigger && trigger == lastEnterTrigger.get()) HandleTriggerExit(trigger);
}

void Knife::HandleTriggerExit(KnifeTrigger* trigger) {
    trigger->Deactivate(this);
    // Cleared so that the knife's other colliders leaving the same volume do not raise the exit
    // again.
    lastEnterTrigger = nullptr;
    TriggerExited.Raise(trigger);
}

// Leaves the current trigger by hand, so that a knife disabled inside a volume still gives it its
// Deactivate.
void Knife::OnDisable() {
    if (KnifeTrigger* trigger = lastEnterTrigger.get()) HandleTriggerExit(trigger);
}

// ---- contacts ----

void Knife::OnCollisionEnter(const engine::Collision& collision) {
    // A stuck or failed knife takes no new contacts, but the time below is updated anyway, which
    // restarts the wait in OnCollisionStay.
    if (!isStucked && !isFailed) HandleCollision(collision);
    collisionEnterTime = Now();
}

void Knife::OnCollisionStay(const engine::Collision& collision) {
    if (isFailed) return;
    const float now = Now();
    if (IsKinematic() && now - collisionStayTime >= COLLISION_STAY_TIMER) {
        HandleCollision(collision);
        collisionStayTime = now;
        return;
    }
    // A knife that keeps touching a surface without an outcome, for example after forgiven
    // contacts, is judged again once the wait is over.
    if (now - collisionEnterTime >= STUCK_FAIL_TIMER) HandleCollision(collision);
}

bool Knife::IgnoreCollision(const engine::Collision& collision) const {
    // Projectiles and breaking panes take the knife's contacts themselves.
    const GameObject* struck = collision.collider ? collision.collider->gameObject() : nullptr;
    if (!struck) return false;
    if (struck->GetComponent<IProjectile>()) return true;
    const IBreakableSurface* surface = struck->GetComponent<IBreakableSurface>();
    // At a speed of 1 or less a breakable surface is treated like any other. Above it, pieces with
    // a non-zero Generation are ignored whatever the impulse.
    if (!surface || !rigidbody || rigidbody->velocity().magnitude() <= 1.0f) return false;
    // A whole pane hit too weakly to break is an ordinary surface.
    return !(surface->Generation() == 0 && collision.impulse.magnitude() <= surface->MinImpactToBreak());
}

// Ends in one of three ways: the knife sticks, the failure is forgiven and counted, or the knife
// fails. Collided is raised in all three, ReactedToCollision only when it sticks or fails.
void Knife::HandleCollision(const engine::Collision& collision) {
    if (IgnoreCollision(collision) || collision.contacts.empty() || !collision.collider || !rigidbody) return;
    const CollisionInfo info = KnifePhysics::HandleCollision(*this, collision);
    GameObject* struck = collision.collider->gameObject();
    IDamagable* damagable = struck->GetComponent<IDamagable>();
    const bool damaging = CollisionMaterial::DamagesKnife(info.collisionMat.get());

    if (info.isStucked) {
        isFailed = false;
        engine::Transform* t = collision.collider->transform();
        const Vector3 normal = info.contact.normal;
        // The contact point is moved inward by the inertia depth, then stored in the struck
        // object's space so that it follows the object.
        const Vector3 local = t->InverseTransformPoint(info.contact.point - normal * info.inertiaDepth);
        Stuck(TransformPointData::Make(t, local, Vector3(info.knifeUp.x, info.knifeUp.y, 0.0f)));
        // Asked before this hit's damage is applied, so it catches targets that were already dead.
        // Stuck has already raised Placed by then.
        if (damagable && !damagable->IsAlive()) {
            Unstuck();
        } else {
            // A knife already stuck is only re-tested: shifting it again would sink it deeper each time.
            if (!info.kinematicKnife)
                transform()->SetPosition(transform()->position() - normal * info.inertiaDepth);
            if (isActiveAndEnabled()) StartRoutine(InertiaRoutine(info));
        }
        // Re-tests of a knife at rest are left out, or it would damage its target again and again.
        if (damagable && !info.kinematicKnife) {
            DamageData d = GetDamageData(false);
            d.position = info.contact.point;
            damagable->ApplyDamage(d);
            OtherObjectDamaged.Raise(info, d);
        }
        ReactedToCollision.Raise(info);
        Collided.Raise(info);
        return;
    }

    // With a failsSkipTime of 0.2 and a count of 2, misses 0.05 and 0.1 after the throw are
    // forgiven and a third at 0.15 fails. isFailed stays false meanwhile, so the knife can still
    // stick. Damaging surfaces are never forgiven.
    if (Now() - throwTime < failsSkipTime && !damaging && failsCounter < maxFailCollisionsSkipCount) {
        CheckFailDamage(damagable, info);
        ++failsCounter;
        Collided.Raise(info);
        return;
    }

    isFailed = true;
    CheckFailDamage(damagable, info);
    // Cannot be dodged. A knife at rest that is hurt here is also freed, by ApplyDamage.
    if (damaging) ApplyDamage(1, false);
    ReactedToCollision.Raise(info);
    Collided.Raise(info);
}

// Deals scratch damage at most once per throw; ThrowInner clears the flag.
void Knife::CheckFailDamage(IDamagable* damagable, const CollisionInfo& info) {
    if (!damagable || failDamageApplied || info.kinematicKnife) return;
    DamageData d = GetDamageData(true);
    d.position = info.contact.point;
    damagable->ApplyDamage(d);
    failDamageApplied = true;
    OtherObjectDamaged.Raise(info, d);
}

// Takes the info by value because the routine outlives the contact that started it.
engine::Routine Knife::InertiaRoutine(CollisionInfo info) {
    const CollisionMaterial* material = info.collisionMat.get();
    if (!material || !material->knifeInertiaOnStuck) co_return;
    float progress = 0.0f, previous = 0.0f, timer = 0.0f;
    do {
        progress = engine::Mathf::Lerp(progress, 1.0f, timer);
        const float angle = engine::Mathf::Lerp(0.0f, info.inertiaAngle, progress);
        engine::Transform* t = transform();
        // Turns by the difference only. For 20 degrees and timer steps of 0.5, progress goes 0,
        // 0.5, 1 and the turns are 0, 10 and 10.
        t->RotateAround(info.contact.point, t->forward(), angle - previous);
        previous = angle;
        timer += engine::Time::deltaTime * INERTIA_FADE_SPEED;
        co_await engine::NextFrame();
    } while (progress < 1.0f);
}

// ---- stats, skills, damage ----

KnifeStats Knife::Stats() {
    return KnifeStats{hp,          damagePower, critHitProbability, critHitAdditioanlDamage, dodgeProbability,
                      magnetRadius};
}

// Old skills are discarded before the buffs are reset, and new ones applied after the base values
// are set. Skills added by hand are dropped too. Dependencies come last, and are also told of null
// data.
void Knife::UpdateData() {
    for (const auto& skill : skills)
        if (AbstractScriptableSkill* s = skill.get()) s->Discard(Stats());
    skills.clear();
    hp.ResetBuffs();
    damagePower.ResetBuffs();
    critHitProbability.ResetBuffs();
    dodgeProbability.ResetBuffs();
    critHitAdditioanlDamage.ResetBuffs();
    magnetRadius.ResetBuffs();
    if (KnifeData* data = knifeData.get()) {
        const KnifeLevelData& level = data->CurrentLevelData();
        magnetRadius.SetBaseValue(data->magnetRadius);
        hp.SetBaseValue(level.hp);
        damagePower.SetBaseValue(level.damage);
        critHitAdditioanlDamage.SetBaseValue(level.critHitPower);
        dodgeProbability.SetBaseValue(level.dodgeProbability);
        critHitProbability.SetBaseValue(level.critHitProbability);
        // A skill with openLevel 3 joins at level 3, not at level 2.
        for (const KnifeSkillData& entry : data->skills)
            if (entry.openLevel <= data->Level()) AddSkill(entry.skill.get());
    }
    for (const auto& dependency : DataDependencies())
        if (KnifeDataDependency* d = dependency.get()) d->UpdateData(knifeData.get());
}

const std::vector<Ref<KnifeDataDependency>>& Knife::DataDependencies() {
    if (!dataDependenciesFound) {
        dataDependenciesFound = true;
        for (KnifeDataDependency* d : gameObject()->GetComponentsInChildren<KnifeDataDependency>(true))
            dataDependencies.emplace_back(d);
    }
    return dataDependencies;
}

// Duplicates are not filtered: a skill added twice is applied twice, and RemoveSkill erases one
// entry per call.
void Knife::AddSkill(AbstractScriptableSkill* skill) {
    if (!skill) return;
    skill->Apply(Stats());
    skills.emplace_back(skill);
}

void Knife::RemoveSkill(AbstractScriptableSkill* skill) {
    if (!skill) return;
    skill->Discard(Stats());
    auto it = std::find_if(skills.begin(), skills.end(), [skill](const auto& s) { return s.get() == skill; });
    if (it != skills.end()) skills.erase(it);
}

DamageData Knife::GetDamageData(bool failDamage) {
    if (failDamage) {
        // Single precision, as the tuning tables were made with it: 11 gives 2, 10 gives 1.
        const float scratch = static_cast<float>(damagePower.Value()) * FAIL_DAMAGE_MULTIPLIER;
        return DamageData(static_cast<int>(std::ceil(scratch)), DamagePowerType::Scratch, true);
    }
    const float r = engine::Random::value();
    if (critHitProbability.Value() >= r) {
        // The stat is a factor, not an addition. With 1.5 and a power of 3 the result is 4.5,
        // which nearbyint rounds to the even 4 by default.
        const float critical = critHitAdditioanlDamage.Value() * static_cast<float>(damagePower.Value());
        return DamageData(static_cast<int>(std::nearbyint(critical)), DamagePowerType::Critical, true);
    }
    return DamageData(damagePower.Value(), DamagePowerType::Normal, true);
}

// Leaves hp alone; the amount goes out with Damaged. Invincibility is tested first, so it also
// suppresses the dodge. A dodge marks the knife failed but does not free it.
void Knife::ApplyDamage(int damage, bool dodgable) {
    if (IsInvincible()) return;
    if (dodgable) {
        const float r = engine::Random::value();
        if (dodgeProbability.Value() >= r) {
            isFailed = true;
            Dodged.Raise();
            return;
        }
    }
    // Must come before isFailed is set, because Unstuck clears that flag.
    if (isStucked) Unstuck();
    isFailed = true;
    Damaged.Raise(damage, dodgable);
}

void Knife::MakeInvincible(float invincibleTime) {
    if (Blinker* b = blinker.get()) b->PlayEffect(invincibleTime);
    // Replaces the end time rather than adding to it: 3 seconds asked at 10 end at 13, but 1
    // second asked at 11 moves the end to 12.
    invincibleEndTime = engine::Time::time + invincibleTime;
}

bool Knife::IsInvincible() const {
    return engine::Time::time <= invincibleEndTime;
}

// Exposes the tuning fields and the methods callable by name. The knife data, skills and flight
// state are left out, as they are set while running.
void Knife::Reflect(engine::TypeBuilder<Knife>& t) {
    t.Base<PoolableBehaviour>()
        .Field("rigidbody", &Knife::rigidbody)
        .Field("angularSpeed", &Knife::angularSpeed)
        .Field("minForce", &Knife::minForce)
        .Field("stuckDepth", &Knife::stuckDepth)
        .Field("blades", &Knife::blades)
        .Field("defaultStuckAnchor", &Knife::defaultStuckAnchor)
        .Field("failsSkipTime", &Knife::failsSkipTime)
        .Field("maxFailCollisionsSkipCount", &Knife::maxFailCollisionsSkipCount)
        .Method("Unstuck", &Knife::Unstuck)
        .Method("Fail", &Knife::Fail)
        .Method("ResetThrowBuff", &Knife::ResetThrowBuff)
        .Method("SetThrowBuff", &Knife::SetThrowBuff)
        .Method("MakeInvincible", &Knife::MakeInvincible)
        .Method("SetAsDummy", &Knife::SetAsDummy);
}

REFLECT_TYPE(Knife);
