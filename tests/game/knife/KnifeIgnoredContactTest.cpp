// Contacts the knife leaves to the struck object: projectiles always, breakable panes when the
// knife is fast enough, unless a whole pane is hit too weakly to break.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/world/objects/IBreakableSurface.h"
#include "game/world/objects/IProjectile.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace knife_test;

class Pane : public engine::Behaviour, public IBreakableSurface {
public:
    // In these cases 0 means a whole pane and 1 a piece of a broken one; minImpact matters only
    // for the whole pane.
    int generation = 0;
    float minImpact = 0.0f;
    int Generation() const override { return generation; }
    float MinImpactToBreak() const override { return minImpact; }
};

// Has no members of its own: implementing the interface is enough for the knife to leave the
// contact to it.
class Bullet : public engine::Behaviour, public IProjectile {};

class KnifeIgnoredContactTest : public testing_support::TestWorld {};

TEST_F(KnifeIgnoredContactTest, ProjectilesAndBreakingPanesTakeTheContactThemselves) {
    struct Case {
        const char* name;
        bool projectile;
        bool pane;
        int generation;
        float minImpact;
        float knifeSpeed;
        float impulse;
        bool handled;
    };
    // Speed counts for panes and not for projectiles: at 1.0 the knife still handles a pane
    // itself, at 1.01 it leaves it. A whole pane is left when the impulse of 5 meets a minimum of
    // 2, and handled when the minimum is 5. A piece with that same minimum is left all the same.
    const Case cases[] = {
        {"plain surface", false, false, 0, 0, 6, 5, true},
        {"projectile", true, false, 0, 0, 6, 5, false},
        {"slow projectile", true, false, 0, 0, 0.5f, 5, false},
        {"whole pane broken", false, true, 0, 2, 6, 5, false},
        {"whole pane hit too weakly", false, true, 0, 5, 6, 5, true},
        {"piece hit weakly", false, true, 1, 5, 6, 5, false},
        {"slow knife on a pane", false, true, 1, 0, 1.0f, 5, true},
        {"knife just above the speed", false, true, 1, 0, 1.01f, 5, false},
    };
    Materials materials;
    CollisionMaterial* wood = materials.Make({});
    for (const Case& c : cases) {
        auto* surface = MakeSurface(c.name, {0, -1, 0}, {4, 1, 1}, wood);
        if (c.projectile) surface->AddComponent<Bullet>();
        if (c.pane) {
            Pane* pane = surface->AddComponent<Pane>();
            pane->generation = c.generation;
            pane->minImpact = c.minImpact;
        }
        Knife* knife = MakeKnife();
        // The body and the contact are given the same speed, so the two agree whichever of them is
        // read.
        knife->rigidbody->SetVelocity({0, -c.knifeSpeed, 0});
        int collided = 0;
        knife->Collided.Subscribe([&](const CollisionInfo&) { ++collided; });
        auto contact = SyntheticContact::Tip(knife, surface, {0, 1, 0}, c.knifeSpeed);
        contact.collision.impulse = {0, c.impulse, 0};
        knife->OnCollisionEnter(contact.collision);
        // Collided is raised when the knife handles the contact itself and stays silent when it
        // leaves it to the struck object.
        EXPECT_EQ(collided == 1, c.handled) << c.name;
    }
}

}  // namespace
