/*
 * Turns one pane into several smaller ones, each a copy of the same object. Contacts and damage
 * both end in Break, which scatters sites around the hit, clips the outline to one cell per site,
 * and has MakePiece copy the switched-off pane with that cell as its outline. Switching a copy on
 * runs Awake and Initialize, which build its mesh from the outline it was given, so a piece must
 * be filled in before it is activated. The generation count limits repeated breaking and starts
 * the lifetime countdown in Update.
 */
#include "game/world/objects/destructibles/glass/BreakableSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics2d/CellFracture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/Extensions.h"
#include "game/world/geometry/PolygonMeshGenerator.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/IStuckBody.h"

namespace Shard {
namespace {

// A cell thinner than this is a sliver of rounding, not a piece.
constexpr float kMinPieceArea = 1e-5f;
// Keeps the mass of a tiny piece above zero when it is scaled down by area.
constexpr float kMinPieceMass = 1e-3f;

// Work buffers of the break, reused by every pane.
struct BreakBuffers {
    std::vector<engine::Vector2> sites;
    std::vector<engine::Vector2> cell;
    std::vector<engine::Vector2> scratch;
};
// One shared set of buffers saves allocations but makes Break non-reentrant: a second Break
// started while pieces are being made would overwrite the sites still in use.
BreakBuffers& Buffers() {
    static BreakBuffers buffers;
    return buffers;
}

}  // namespace

void BreakableSurface::Awake() {
    CollisionObject::Awake();
    CollisionEntered.Subscribe(this, &BreakableSurface::OnContact);
    Initialize();
}

void BreakableSurface::Initialize() {
    filter = GetComponent<engine::MeshFilter>();
    collider = GetComponent<engine::MeshCollider>();
    rigidbody = GetComponent<engine::RigidBody>();
    // An empty outline marks an unbroken pane sized by its scale. Scale (4, 2, 0.1) with uvScale
    // (1, 1) gives corners at ±2 and ±1, thickness 0.1 and uv (0.25, 0.5). The scale then becomes
    // one, or the size would count twice. A piece arrives with its outline set and skips this.
    if (Polygon.empty()) {
        engine::Transform* t = transform();
        const engine::Vector3 s = t->localScale();
        const float a = s.x / 2.0f, b = s.y / 2.0f;
        Polygon = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
        thickness = s.z;
        uv = {uvScale.x / s.x, uvScale.y / s.y};
        t->SetLocalScale(engine::Vector3::one());
        m_area = 0.0f;
    }
    BuildMesh();
    initialized = true;
}

void BreakableSurface::BuildMesh() {
    std::shared_ptr<engine::Mesh> mesh = PolygonMeshGenerator::CreateMesh(Polygon, thickness, uv);
    if (engine::MeshCollider* c = collider.get()) {
        engine::CollisionMesh shape;
        // The collider's data must be taken before the mesh pointer is moved into the filter
        // below.
        shape.vertices = mesh->vertices();
        shape.indices = mesh->triangles();
        c->SetMesh(std::move(shape));
    }
    if (engine::MeshFilter* f = filter.get()) f->SetMesh(std::move(mesh));
}

float BreakableSurface::Area() {
    // Zero means not yet computed, so code that changes Polygon must also reset m_area.
    if (m_area <= 0.0f) m_area = std::fabs(engine::CellFracture::SignedArea(Polygon));
    return m_area;
}

void BreakableSurface::Update() {
    // Generation 0 is the placed pane, which has no lifetime; the countdown is for pieces.
    if (currentBreakGeneration == 0) return;
    lifeTime -= engine::Time::deltaTime;
    if (lifeTime > 0.0f) return;
    UnstuckKnives();
    engine::Destroy(Behaviour::gameObject());
}

void BreakableSurface::OnContact(const engine::Collision& collision) {
    if (!initialized || isBreaked) return;
    // A static collider has no mass to share the impulse with.
    engine::RigidBody* other = collision.rigidbody;
    if (!other || collision.contacts.empty()) return;
    const float impulse = collision.impulse.magnitude();
    if (impulse < MinImpactToBreak) return;
    engine::RigidBody* own = rigidbody.get();
    if (own && own->isKinematic()) {
        // A placed pane does not give: what broke it keeps going.
        const float masses = other->mass() + own->mass();
        const engine::Vector3 direction = collision.relativeVelocity.normalized();
        // An impulse of 12 between masses 2 and 4 changes the other body's velocity by 2 along the
        // relative velocity.
        if (masses > 0.0f) other->AddForce(direction * (impulse / masses), engine::ForceMode::VelocityChange);
    }
    const engine::Vector3 point = collision.contacts[0].point;
    Break({point.x, point.y});
}

void BreakableSurface::ApplyDamage(DamageData damage) {
    if (damage.Damage() <= 0) return;
    const engine::RigidBody* body = rigidbody.get();
    const engine::Vector3 centre = body ? body->worldCenterOfMass() : transform()->position();
    Break({centre.x, centre.y});
}

void BreakableSurface::Break(engine::Vector2 point) {
    if (isBreaked) return;
    engine::Vector3 nearest(point.x, point.y, 0.0f);
    if (engine::MeshCollider* c = collider.get()) nearest = c->ClosestPoint(nearest);
    const engine::Vector3 local = transform()->InverseTransformPoint(nearest);
    const engine::Vector2 c{local.x, local.y};
    // Refusing here leaves isBreaked false, so the pane still counts as alive. With a limit of 2,
    // generations 0 and 1 can break and generation 2 cannot.
    if (Area() <= MinBreakArea || currentBreakGeneration >= maxBreakGeneration) return;

    // Stuck bodies are handled while the pane is still active, before it is copied and destroyed.
    UnstuckKnives();
    isBreaked = true;
    BreakBuffers& work = Buffers();
    work.sites.clear();
    for (int i = 0; i < kSites; ++i) {
        // The distance is half of a normal curve, in local units: about 68% of sites lie within
        // 0.5 of the hit and 95% within 1, so pieces are smallest near it.
        const float r = std::fabs(NormalizedRandom(0.0f, 0.5f));
        const float theta = engine::Random::value() * 2.0f * engine::Mathf::PI;
        work.sites.push_back(c + engine::Vector2(std::cos(theta), std::sin(theta)) * r);
    }
    // Copies are made from the switched-off pane, so each wakes with its own outline.
    engine::GameObject* self = Behaviour::gameObject();
    self->SetActive(false);
    for (size_t i = 0; i < work.sites.size(); ++i) {
        engine::CellFracture::ClipCell(Polygon, work.sites, i, work.cell, work.scratch);
        // Fewer than three corners enclose nothing, and the signed test also drops a clockwise
        // cell, whose area is negative.
        if (work.cell.size() < 3 || engine::CellFracture::SignedArea(work.cell) <= kMinPieceArea) continue;
        MakePiece(work.cell);
    }
    engine::Destroy(self);
}

void BreakableSurface::MakePiece(const std::vector<engine::Vector2>& cell) {
    engine::GameObject* self = Behaviour::gameObject();
    engine::InstantiateOptions options;
    options.parent = transform()->parent();
    options.scene = self->scene();
    engine::CopyContext map;
    engine::GameObject* copy = engine::Instantiate(self, options, &map);
    // Cell corners stay in the pane's local space, so the same pose puts each piece exactly where
    // it was cut from.
    copy->transform()->SetLocalPositionAndRotation(transform()->localPosition(), transform()->localRotation());
    auto* piece = copy->GetComponent<BreakableSurface>();
    piece->currentBreakGeneration = static_cast<uint8_t>(currentBreakGeneration + 1);
    piece->thickness = thickness;
    piece->Polygon.assign(cell.begin(), cell.end());
    piece->uv = uv;
    piece->m_area = 0.0f;
    // Share of the parent's area, used for lifetime and mass. At k = 0.25 and the default times, 5
    // * 0.25 = 1.25 is raised to 3 seconds, and a mass of 4 becomes 1; at k = 0.8 the piece lasts
    // 4 seconds.
    const float k = piece->Area() / Area();
    piece->lifeTime = engine::Mathf::Clamp(partMaxLifeTime * k, partMinLifeTime, partMaxLifeTime);
    if (auto* body = copy->GetComponent<engine::RigidBody>()) {
        const float mass = rigidbody ? rigidbody->mass() : body->mass();
        body->SetMass(std::max(mass * k, kMinPieceMass));
        // Added to the constraints already set, this keeps the piece in the level's plane as it
        // falls.
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionZ);
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    // A falling piece collides as its hull from its first step.
    if (auto* meshCollider = copy->GetComponent<engine::MeshCollider>()) meshCollider->SetConvex(true);
    copy->SetActive(true);
}

void BreakableSurface::UnstuckKnives() {
    Extensions::Unstuck(ActiveHierarchy::GetComponents<IStuckBody>(Behaviour::gameObject()));
}

float BreakableSurface::NormalizedRandom(float mean, float stddev) {
    // Two separate statements fix the order of the draws, which function arguments would not.
    const float u1 = engine::Random::value();
    const float u2 = engine::Random::value();
    return BoxMuller(mean, stddev, u1, u2);
}

float BreakableSurface::BoxMuller(float mean, float stddev, float u1, float u2) {
    // Keeps the logarithm finite and bounds the result to about 13.2 deviations. For example, u1 =
    // 0.1353 and u2 = 0.25 give mean + 2 * stddev.
    const float u = std::max(u1, std::numeric_limits<float>::min());
    return mean + std::sqrt(-2.0f * std::log(u)) * std::sin(2.0f * engine::Mathf::PI * u2) * stddev;
}

// The run-time fields are left out, matching the rule that copies start them from defaults;
// MakePiece sets the ones a piece needs.
void BreakableSurface::Reflect(engine::TypeBuilder<BreakableSurface>& t) {
    t.Base<CollisionObject>()
        .Interface<IDamagable>()
        .Field("Polygon", &BreakableSurface::Polygon)
        .Field("MinBreakArea", &BreakableSurface::MinBreakArea)
        .Field("MinImpactToBreak", &BreakableSurface::MinImpactToBreak)
        .Field("maxBreakGeneration", &BreakableSurface::maxBreakGeneration)
        .Field("partMinLifeTime", &BreakableSurface::partMinLifeTime)
        .Field("partMaxLifeTime", &BreakableSurface::partMaxLifeTime)
        .Field("uvScale", &BreakableSurface::uvScale);
}

}  // namespace Shard

REFLECT_TYPE_NAMED(Shard::BreakableSurface, "BreakableSurface");
