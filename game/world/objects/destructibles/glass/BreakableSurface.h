#pragma once
// A glass-like pane in the level's plane that shatters where it is hit: ten sites scattered
// about the impact cut its outline into Voronoi cells, and each cell becomes a smaller pane
// with physics that falls, may break once more, and vanishes after a lifetime by its size.
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/IDamagable.h"

namespace Shard {

class BreakableSurface : public CollisionObject, public IDamagable {
public:
    static constexpr int kSites = 10;

    // Outline in local x-y, counter-clockwise; empty: a rectangle of the object's scale.
    std::vector<engine::Vector2> Polygon;
    float MinBreakArea = 0.3f;       // a surface whose area is not above this never breaks
    float MinImpactToBreak = 10.0f;  // smallest contact impulse that breaks it
    uint8_t maxBreakGeneration = 2;
    float partMinLifeTime = 3.0f;
    float partMaxLifeTime = 5.0f;
    engine::Vector2 uvScale = engine::Vector2::one();  // texture repeats across the unbroken pane

    void Awake() override;
    void Update() override;
    void Initialize();

    bool IsAlive() const override { return !isBreaked; }
    // Any positive hit breaks it at its body's centre of mass; the hit's position is not used.
    void ApplyDamage(DamageData damage) override;
    engine::GameObject* gameObject() const final { return CollisionObject::gameObject(); }
    // Breaks at the world point's (x, y); once only, whatever calls it in a step.
    void Break(engine::Vector2 point);

    bool IsBreaked() const { return isBreaked; }
    uint8_t Generation() const { return currentBreakGeneration; }
    float Thickness() const { return thickness; }
    float LifeTime() const { return lifeTime; }
    engine::Vector2 Uv() const { return uv; }
    // |signed area| of the outline, cached.
    float Area();

    // mean + sqrt(-2 ln u1) sin(2 pi u2) stddev with u1, u2 uniform in [0, 1].
    static float NormalizedRandom(float mean, float stddev);
    // The same transform for given draws; a u1 of 0 is taken as the smallest positive float.
    static float BoxMuller(float mean, float stddev, float u1, float u2);

    static void Reflect(engine::TypeBuilder<BreakableSurface>& t);

private:
    void OnContact(const engine::Collision& collision);
    void BuildMesh();
    void MakePiece(const std::vector<engine::Vector2>& cell);
    void UnstuckKnives();

    // Run-time state: a copy starts from these defaults, not from its original's values.
    float thickness = 0.0f;
    float lifeTime = 0.0f;
    uint8_t currentBreakGeneration = 0;
    engine::Vector2 uv;
    engine::Ref<engine::MeshFilter> filter;
    engine::Ref<engine::MeshCollider> collider;
    engine::Ref<engine::RigidBody> rigidbody;
    bool initialized = false;
    float m_area = 0.0f;
    bool isBreaked = false;
};

}  // namespace Shard
