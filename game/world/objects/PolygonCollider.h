#pragma once
// A polygon outline turned into a thin extruded mesh collider centred on z 0 (knife shapes).
#include "engine/physics/MeshCollider.h"
#include "game/world/geometry/BasePolygon.h"

class PolygonCollider : public BasePolygon {
public:
    float width = 0.02f;  // extrusion thickness
    bool convex = true;

    // Builds the mesh and fills the mesh collider, adding one when missing.
    void Generate();
    engine::MeshCollider* MeshCollider() const { return meshCollider.get(); }

    void Awake() override { Generate(); }

    // Cooking flags the collider is given: faster simulation, cleaning, welding, fast mid-phase.
    static constexpr int COOKING_OPTIONS = 30;

    static void Reflect(engine::TypeBuilder<PolygonCollider>& t);

private:
    engine::Ref<engine::MeshCollider> meshCollider;
};
