// Breakable glass: the pane's outline and mesh, what breaks it and what does not, the pieces
// (count, areas, masses, lifetimes, their own hulls) and a pane that breaks only once.
#include "game/world/objects/destructibles/glass/BreakableSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics2d/CellFracture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/knife/Knife.h"
#include "game/world/objects/destructibles/glass/FloatingBreakableSurfaceVolume.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/knife/KnifeTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Shard::BreakableSurface;

// Uses the physics fixture because broken panes leave real bodies behind. The tests break a pane
// by damage or by a handmade contact and then look up the pieces by generation.
class BreakableSurfaceTest : public physics_test::PhysicsFixture {
protected:
    // A placed pane of the given scale at position, with a kinematic body of mass 4.
    BreakableSurface* MakePane(Vector3 scale, Vector3 position = {}) {
        GameObject* go = GameObject::Create("Pane");
        // Kept inactive until the filter, renderer, collider and body are all there, since the
        // pane builds its outline and mesh when it goes live.
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<engine::MeshCollider>();
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetMass(4.0f);
        // Kinematic and without gravity, the pane hangs where it was placed. The pieces are later
        // expected to have both settings the other way round.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* pane = go->AddComponent<BreakableSurface>();
        go->SetActive(true);
        return pane;
    }
    // Finds the live surfaces of one generation: pieces of a placed pane are generation 1, and
    // pieces of those are 2. Objects marked for destruction are left out, because they can still
    // be found until they are really gone.
    static std::vector<BreakableSurface*> Pieces(int generation = 1) {
        std::vector<BreakableSurface*> found;
        for (auto* s : engine::FindObjectsOfType<BreakableSurface>())
            if (s->Generation() == generation && !s->gameObject()->IsDestroying()) found.push_back(s);
        return found;
    }
    // Builds a collision with a single contact point by hand, so that a test can choose the
    // impulse exactly, such as 9.9 just below the threshold. The point is kept in the caller's
    // storage, which should live as long as the collision is in use.
    static engine::Collision Contact(engine::RigidBody* other, float impulse, Vector3 point, Vector3 relVel,
                                     std::vector<engine::ContactPoint>& storage) {
        storage.assign(1, {});
        storage[0].point = point;
        storage[0].normal = {0, 0, -1};
        engine::Collision c;
        c.rigidbody = other;
        c.collider = other ? other->GetComponent<engine::Collider>() : nullptr;
        c.impulse = {0, 0, impulse};
        c.relativeVelocity = relVel;
        c.contacts = storage;
        return c;
    }
    // The ball starts three units from the origin with a radius of 0.1, so it does not touch a
    // pane there by itself and the handmade contact is the one that counts.
    static engine::RigidBody* MakeBall(float mass) {
        GameObject* ball = MakeSphere("Ball", {0, 0, -3}, 0.1f);
        auto* body = AddBody(ball, mass, false);
        return body;
    }
};

TEST_F(BreakableSurfaceTest, AnEmptyOutlineBecomesTheRectangleOfTheScale) {
    BreakableSurface* pane = MakePane({2, 1, 0.1f});
    // Half the scale goes to each side of the centre, so 2 by 1 gives corners at ±1 and ±0.5,
    // listed counter-clockwise from the lower left.
    EXPECT_EQ(pane->Polygon, (std::vector<Vector2>{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}));
    EXPECT_FLOAT_EQ(pane->Thickness(), 0.1f);
    EXPECT_FLOAT_EQ(pane->Area(), 2.0f);
    // The size has moved into the outline, so the scale must become one. If it stayed, the pane
    // would be stretched a second time.
    EXPECT_EQ(pane->transform()->localScale(), Vector3::one());
    // The texture factor is the reciprocal of the size: 1/2 across and 1/1 up.
    EXPECT_EQ(pane->Uv(), Vector2(0.5f, 1.0f));
    const engine::Mesh* mesh = pane->GetComponent<engine::MeshFilter>()->mesh();
    ASSERT_NE(mesh, nullptr);
    // Four corners make 4 vertices for the front, 4 for the back and 4 for each of the four side
    // quads, which is 24, or six per corner. The triangles are 2 + 2 + 8 = 12, hence 36 indices.
    EXPECT_EQ(mesh->vertexCount(), 24);
    EXPECT_EQ(mesh->triangles().size(), 36u);
    EXPECT_EQ(pane->GetComponent<engine::MeshCollider>()->mesh().vertices.size(), 24u);
}

TEST_F(BreakableSurfaceTest, AnOutlineFromTheEditorKeepsThicknessAndUvAtZero) {
    GameObject* go = GameObject::Create("Shaped");
    go->SetActive(false);
    go->transform()->SetLocalScale({3, 3, 3});
    auto* pane = go->AddComponent<BreakableSurface>();
    // Set before activation, because an outline that is still empty at that point is replaced by
    // the rectangle.
    pane->Polygon = {{0, 0}, {1, 0}, {0, 1}};
    go->SetActive(true);
    EXPECT_FLOAT_EQ(pane->Thickness(), 0.0f);
    EXPECT_EQ(pane->Uv(), Vector2(0, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    // Half of a unit square: the area comes from the outline alone and ignores the scale of 3,
    // which is left on the transform.
    EXPECT_FLOAT_EQ(pane->Area(), 0.5f);
}

// A hit in the middle of a big pane keeps all ten sites inside it: ten pieces that tile it.
TEST_F(BreakableSurfaceTest, ADamagingHitCutsThePaneIntoPiecesThatTileIt) {
    BreakableSurface* pane = MakePane({6, 6, 0.1f}, {1, 2, 0});
    GameObject* original = pane->gameObject();
    pane->ApplyDamage(DamageData(1));
    EXPECT_TRUE(pane->IsBreaked());
    EXPECT_FALSE(pane->IsAlive());
    EXPECT_FALSE(original->activeSelf());
    // The pane is switched off at once but only marked for destruction. No frame runs in this
    // test, so its values can still be compared with those of the pieces below.
    EXPECT_TRUE(original->IsDestroying());

    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 10u);
    float total = 0;
    for (BreakableSurface* p : pieces) {
        ASSERT_GE(p->Polygon.size(), 3u);
        const float area = p->Area();
        EXPECT_GT(engine::CellFracture::SignedArea(p->Polygon), 0.0f) << "counter-clockwise";
        total += area;
        // The piece's share of the pane's area, which is 6 * 6 = 36. It scales both mass and
        // lifetime: a piece of 3.6 has a share of 0.1 and weighs 0.4.
        const float k = area / 36.0f;
        auto* body = p->GetComponent<engine::RigidBody>();
        EXPECT_NEAR(body->mass(), 4.0f * k, 1e-5f) << "mass by area";
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        // With movement along z frozen, the pieces fall within the plane of the pane.
        EXPECT_TRUE(body->constraints() & engine::RigidbodyConstraints::FreezePositionZ);
        // A share of 0.1 would give half a second and is raised to 3. The lifetime exceeds the
        // lower bound only for a piece with more than 0.6 of the area.
        EXPECT_NEAR(p->LifeTime(), std::clamp(5.0f * k, 3.0f, 5.0f), 1e-5f);
        EXPECT_FLOAT_EQ(p->Thickness(), 0.1f);
        EXPECT_EQ(p->Uv(), pane->Uv()) << "the texture runs on across the pieces";
        // The pieces all keep the pane's own position. What sets them apart is their outlines,
        // which stay in the pane's coordinates.
        EXPECT_EQ(p->transform()->position(), Vector3(1, 2, 0));
        // Its own outline, already in its mesh and its convex collider.
        const auto* collider = p->GetComponent<engine::MeshCollider>();
        EXPECT_TRUE(collider->convex());
        // Six vertices per corner as for a whole pane, so a triangular piece has 18 and a
        // five-sided one 30.
        EXPECT_EQ(collider->mesh().vertices.size(), 6 * p->Polygon.size());
        EXPECT_EQ(p->GetComponent<engine::MeshFilter>()->mesh()->vertexCount(),
                  static_cast<int>(6 * p->Polygon.size()));
    }
    EXPECT_NEAR(total, 36.0f, 1e-3f) << "the areas add up to the pane's";
}

TEST_F(BreakableSurfaceTest, HitsThatLeaveThePaneWhole) {
    struct Case {
        const char* what;
        Vector3 scale;
        int damage;
    };
    // The middle case has an area of 0.6 * 0.5 = 0.3, equal to the minimum, and stays whole, so
    // the area has to be greater than the minimum. The last one has 0.25.
    for (const Case& k : {Case{"no damage", {2, 1, 0.1f}, 0}, Case{"area exactly the minimum", {0.6f, 0.5f, 0.1f}, 1},
                          Case{"area below the minimum", {0.5f, 0.5f, 0.1f}, 1}}) {
        // Clears the previous case's objects, since the search for pieces covers the whole world.
        engine::World::Reset();
        BreakableSurface* pane = MakePane(k.scale);
        pane->ApplyDamage(DamageData(k.damage));
        EXPECT_FALSE(pane->IsBreaked()) << k.what;
        EXPECT_TRUE(pane->gameObject()->activeSelf()) << k.what;
        EXPECT_TRUE(Pieces().empty()) << k.what;
    }
}

TEST_F(BreakableSurfaceTest, AKnifeStaysInAPaneTooSmallToBreakAndIsFreedFromOneThatBreaks) {
    knife_test::SetKnifeLayers();
    for (bool breaks : {false, true}) {
        engine::World::Reset();
        BreakableSurface* pane = MakePane(breaks ? Vector3(2, 1, 0.1f) : Vector3(0.6f, 0.5f, 0.1f));
        Knife* knife = knife_test::MakeKnife({}, {0, 1, 0});
        // Sticking makes the knife a child of the pane. The height of 0.2 still lies on the small
        // pane, whose upper edge is at 0.25.
        knife->PlaceTo(knife_test::PointOn(pane->transform(), {0, 0.2f, 0}, {0, 1, 0}));
        ASSERT_TRUE(knife->IsStucked());
        pane->ApplyDamage(DamageData(1));
        // Breaking destroys the pane's object, and a knife still attached as its child would go
        // with it, so it has to be released first.
        EXPECT_EQ(knife->IsStucked(), !breaks) << (breaks ? "breaks" : "too small");
        EXPECT_EQ(knife->transform()->parent() == pane->transform(), !breaks);
    }
}

TEST_F(BreakableSurfaceTest, AContactBreaksThePaneFromItsImpulseThreshold) {
    struct Case {
        float impulse;
        bool breaks;
    };
    // The threshold belongs to the breaking side: 10 breaks the pane and 9.9 does not. The pane's
    // area of 2 is well over the minimum, so the impulse alone decides.
    for (const Case& k : {Case{9.9f, false}, Case{10.0f, true}, Case{30.0f, true}}) {
        engine::World::Reset();
        BreakableSurface* pane = MakePane({2, 1, 0.1f});
        engine::RigidBody* ball = MakeBall(1.0f);
        std::vector<engine::ContactPoint> points;
        pane->OnCollisionEnter(Contact(ball, k.impulse, {0.5f, 0, 0}, {0, 0, 2}, points));
        EXPECT_EQ(pane->IsBreaked(), k.breaks) << k.impulse;
        EXPECT_EQ(Pieces().empty(), !k.breaks) << k.impulse;
    }
}

TEST_F(BreakableSurfaceTest, APlacedPaneLetsWhatBrokeItGoOnAlongItsRelativeVelocity) {
    BreakableSurface* pane = MakePane({2, 1, 0.1f});
    engine::RigidBody* ball = MakeBall(1.0f);
    std::vector<engine::ContactPoint> points;
    pane->OnCollisionEnter(Contact(ball, 20.0f, {0, 0, 0}, {0, 0, 3}, points));
    Step();
    // The impulse is divided by the mass of ball and pane together, 20 / (1 + 4) = 4. The relative
    // velocity gives the direction, here z, while its length of 3 does not enter the result.
    EXPECT_NEAR(ball->velocity().z, 20.0f / (1.0f + 4.0f), 1e-3f);
    EXPECT_NEAR(ball->velocity().x, 0.0f, 1e-4f);
}

TEST_F(BreakableSurfaceTest, AContactWithoutABodyIsSkipped) {
    BreakableSurface* pane = MakePane({2, 1, 0.1f});
    std::vector<engine::ContactPoint> points;
    // An impulse of 50 is far above the threshold, so the missing body is what makes the pane
    // ignore this contact.
    pane->OnCollisionEnter(Contact(nullptr, 50.0f, {0, 0, 0}, {0, 0, 3}, points));
    EXPECT_FALSE(pane->IsBreaked());
}

TEST_F(BreakableSurfaceTest, APaneBreaksOnceWhenHitTwiceInOneStep) {
    struct Case {
        const char* what;
        bool secondIsContact;
    };
    for (const Case& k : {Case{"contact and damage", false}, Case{"two contacts", true}}) {
        engine::World::Reset();
        BreakableSurface* pane = MakePane({6, 6, 0.1f});
        engine::RigidBody* ball = MakeBall(1.0f);
        std::vector<engine::ContactPoint> points;
        pane->OnCollisionEnter(Contact(ball, 20.0f, {0, 0, 0}, {0, 0, 3}, points));
        // The second hit arrives before any frame has passed, when the broken pane is inactive but
        // its object still exists. Physics can report several contacts of one step in the same
        // way.
        if (k.secondIsContact) pane->OnCollisionEnter(Contact(ball, 20.0f, {1, 1, 0}, {0, 0, 3}, points));
        else pane->ApplyDamage(DamageData(5));
        // Breaking a second time would lay another set of pieces over the first, so more than ten
        // would be found.
        EXPECT_EQ(Pieces().size(), 10u) << k.what;
    }
}

TEST_F(BreakableSurfaceTest, PiecesBreakOnceMoreAndTheirPiecesNever) {
    BreakableSurface* pane = MakePane({8, 8, 0.1f});
    pane->ApplyDamage(DamageData(1));
    auto first = Pieces(1);
    ASSERT_FALSE(first.empty());
    // The largest piece is taken because a small one might fall under the minimum area and stay
    // whole for that reason. If the area of 64 is split ten ways, the largest has at least 6.4.
    BreakableSurface* largest = *std::max_element(first.begin(), first.end(),
                                                  [](auto* a, auto* b) { return a->Area() < b->Area(); });
    ASSERT_GT(largest->Area(), largest->MinBreakArea);
    const float area = largest->Area();
    largest->ApplyDamage(DamageData(1));
    auto second = Pieces(2);
    ASSERT_FALSE(second.empty());
    float total = 0;
    for (auto* p : second) total += p->Area();
    // A piece is cut by the same rule as a placed pane, so its parts also add up to its own area.
    EXPECT_NEAR(total, area, 1e-3f);

    BreakableSurface* last = second.front();
    last->ApplyDamage(DamageData(1));
    EXPECT_FALSE(last->IsBreaked()) << "generation 2 is the last";
    EXPECT_TRUE(Pieces(3).empty());
}

// The floor is a triangle mesh, as level geometry is: only hulls meet it.
TEST_F(BreakableSurfaceTest, PiecesFallAsHullsOntoAMeshFloorAndVanishAfterTheirLifetime) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -3, 0});
    // A height of 1 centred on y = -3 puts the top of the floor at -2.5. A depth of 4 leaves room
    // on both sides of the pane's plane.
    auto box = engine::Mesh::Box({20, 1, 4});
    engine::CollisionMesh floorMesh;
    floorMesh.vertices = box->vertices();
    floorMesh.indices = box->triangles();
    floor->AddComponent<engine::MeshCollider>()->SetMesh(std::move(floorMesh));
    BreakableSurface* pane = MakePane({3, 3, 0.1f});
    pane->ApplyDamage(DamageData(1));
    // 120 frames of 0.02 s are 2.4 s, long enough to land but short of the least lifetime of 3 s,
    // so no piece has expired yet.
    Frames(120, 0.02f);
    const auto pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    for (auto* p : pieces) {
        const engine::Bounds b = p->GetComponent<engine::MeshCollider>()->bounds();
        EXPECT_GT(b.max().y, -2.5f) << "held up by the floor, not through it";
        EXPECT_LT(b.min().y, -1.8f) << "fallen from the pane (whose bottom was at -1.5) to the floor or a piece on it";
        // The frozen z axis must hold through the fall and the impacts as well.
        EXPECT_NEAR(p->transform()->position().z, 0.0f, 1e-3f);
    }
    Frames(160, 0.02f);  // past the longest lifetime of 5 s
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(BreakableSurfaceTest, PiecesOfAMasslessPaneStillWeighSomething) {
    BreakableSurface* pane = MakePane({4, 4, 0.1f});
    // Mass is shared out by area, and any share of zero is zero, so the pieces need a lower limit
    // of their own to remain usable as moving bodies.
    pane->GetComponent<engine::RigidBody>()->SetMass(0.0f);
    pane->ApplyDamage(DamageData(1));
    const auto pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    for (auto* p : pieces) EXPECT_GT(p->GetComponent<engine::RigidBody>()->mass(), 0.0f);
}

TEST_F(BreakableSurfaceTest, APlacedPaneNeverExpires) {
    BreakableSurface* pane = MakePane({2, 1, 0.1f});
    // 400 frames of 0.02 s are 8 s, well past the 5 s that a piece can last at most. Expiry is
    // thus tied to being a piece.
    Frames(400, 0.02f);
    EXPECT_TRUE(pane->gameObject()->activeSelf());
    EXPECT_FALSE(pane->gameObject()->IsDestroying());
}

TEST_F(BreakableSurfaceTest, TheNormalDrawStaysFiniteWhenTheFirstUniformIsZero) {
    struct Case {
        float u1, u2, expected;
    };
    // With mean 0 and deviation 0.5 the result is 0.5 * sqrt(-2 ln u1) * sin(2 pi u2). For u1 =
    // exp(-0.5) the root is 1 and the sine of a quarter turn is 1, which gives 0.5. The last case
    // tells sine from cosine, because cosine would be 1 there.
    for (const Case& k : {Case{1.0f, 0.25f, 0.0f}, Case{std::exp(-0.5f), 0.25f, 0.5f}, Case{0.5f, 0.0f, 0.0f}}) {
        EXPECT_NEAR(BreakableSurface::BoxMuller(0.0f, 0.5f, k.u1, k.u2), k.expected, 1e-5f) << k.u1;
    }
    // The logarithm of 0 is minus infinity, so the draw has to keep u1 away from zero. The result
    // must still be large, more than two deviations from the mean.
    const float fromZero = BreakableSurface::BoxMuller(0.0f, 0.5f, 0.0f, 0.25f);
    EXPECT_TRUE(std::isfinite(fromZero));
    EXPECT_GT(fromZero, 1.0f) << "the farthest a site can fly";
}

TEST_F(BreakableSurfaceTest, TheFloatingVolumeIsAreaTimesThickness) {
    BreakableSurface* pane = MakePane({2, 1, 0.1f});
    auto* volume = pane->gameObject()->AddComponent<FloatingBreakableSurfaceVolume>();
    EXPECT_FLOAT_EQ(volume->Value(), 0.0f) << "without a surface";
    volume->bs = pane;
    // 2 * 1 * 0.1 = 0.2, using the thickness the pane took from its z scale.
    EXPECT_FLOAT_EQ(volume->Value(), 0.2f);
}

}  // namespace
