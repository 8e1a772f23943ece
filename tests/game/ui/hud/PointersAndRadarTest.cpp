// Markers over mission targets, and radar pointers on the view's edge for targets off it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"

#include "game/flow/modes/DestroyTargetsModeMission.h"
#include "game/ui/hud/RadarPointer.h"
#include "game/ui/hud/RadarTarget.h"
#include "game/ui/hud/UIRadar.h"
#include "game/ui/hud/UITargetsPointersSystem.h"
#include "game/ui/hud/WorldUIArrow.h"
#include "game/world/objects/platforms/SimplePlatform.h"
#include "tests/game/ui/hud/HudTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The pointer system listens to the game controller. The tests raise its level events by hand, so
// no real level has to be loaded.
class TargetsPointersTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        assets.Write("templates/Marker.json",
                     R"({"name": "Marker", "components": [{"type": "WorldUIArrow"}]})");
        markerResource.path = "templates/Marker";
        auto* go = engine::GameObject::Create("Pointers");
        go->SetActive(false);
        system = go->AddComponent<UITargetsPointersSystem>();
        system->resource = &markerResource;
        go->SetActive(true);
    }
    // The level is switched off while the mission is added and its targets are listed, so the
    // mission already has the full list when it becomes active.
    DestroyTargetsModeMission* Mission(const std::vector<DamagableObject*>& targets) {
        level->gameObject()->SetActive(false);
        auto* mission = level->gameObject()->AddComponent<DestroyTargetsModeMission>();
        for (DamagableObject* t : targets) mission->targets.emplace_back(t);
        level->gameObject()->SetActive(true);
        return mission;
    }

    ScriptableResource markerResource;
    UITargetsPointersSystem* system = nullptr;
};

TEST_F(TargetsPointersTest, ALevelWithoutTheMissionHasNoMarkers) {
    // An ordinary damageable object is present, which shows that the mission's list decides who
    // gets a marker and not the mere presence of a target.
    AddObject(3);
    game->LevelInitialized.Raise(level);
    EXPECT_EQ(system->Count(), 0u);
}

// Four targets leave in four ways: killed, destroyed, deactivated, and still there when the level
// is disposed. Each time the marker must return to its pool, so the resting count climbs by 1,
// then to 3, then to 4.
TEST_F(TargetsPointersTest, MarkersHangOverTheirTargetsAndLeaveWithThem) {
    auto* a = AddObject(1, {1, 2, 3}, "A");
    auto* b = AddObject(1, {-4, 0, 0}, "B");
    auto* c = AddObject(1, {6, 6, 0}, "C");
    auto* d = AddObject(1, {0, 9, 0}, "D");
    Mission({a, b, c, d});
    game->LevelInitialized.Raise(level);
    ASSERT_EQ(system->Count(), 4u);
    WorldUIArrow* markerA = system->PointerOf(a);
    EXPECT_EQ(markerA->transform()->position(), Vector3(1, 2, 3));
    // The marker does not move with this call. It catches up in the frame that follows, which is
    // why one is run before the check.
    a->transform()->SetPosition({2, 2, 3});
    Frame();
    EXPECT_EQ(markerA->transform()->position(), Vector3(2, 2, 3)) << "followed late in the frame";

    const size_t resting = Resting<WorldUIArrow>(markerResource);
    a->Kill();
    EXPECT_EQ(system->PointerOf(a), nullptr) << "a dead target loses its marker at once";
    EXPECT_EQ(Resting<WorldUIArrow>(markerResource), resting + 1);
    engine::Destroy(b->gameObject());
    c->gameObject()->SetActive(false);  // back in a pool
    // These two losses are checked only after frames have passed, unlike the kill, whose marker
    // has to be gone inside the call.
    Frames(2);
    EXPECT_EQ(system->Count(), 1u);
    EXPECT_NE(system->PointerOf(d), nullptr) << "the others keep theirs";
    EXPECT_EQ(Resting<WorldUIArrow>(markerResource), resting + 3);
    game->LevelDisposed.Raise(level);
    EXPECT_EQ(system->Count(), 0u);
    EXPECT_EQ(Resting<WorldUIArrow>(markerResource), resting + 4);
}

TEST_F(TargetsPointersTest, AMarkerOverAGridPlatformSitsOverItsMiddle) {
    auto* target = AddObject(1, {1, 1, 0});
    // The platform is added while the object is inactive, so it starts together with the finished
    // target.
    target->gameObject()->SetActive(false);
    auto* platform = target->gameObject()->AddComponent<SimplePlatform>();
    target->gameObject()->SetActive(true);
    // The platform's origin is not its middle, so half its size is turned from local into world
    // space and added to the target's position of (1, 1, 0).
    const Vector3 half = platform->transform()->TransformVector(platform->Size() * 0.5f);
    // With a size of zero the middle and the origin would be the same point, and the check below
    // would prove nothing.
    ASSERT_GT(std::fabs(half.x) + std::fabs(half.y), 0.0f);
    Mission({target});
    game->LevelInitialized.Raise(level);
    EXPECT_EQ(system->PointerOf(target)->transform()->position(), Vector3(1 + half.x, 1 + half.y, 0));
}

class UIRadarTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        assets.Write(
            "templates/Radar.json",
            R"({"name": "Radar", "components": [{"type": "RadarPointer", "sprite": {"ref": "s"}}],)"
            R"( "children": [{"name": "Sprite", "id": "s", "components": [{"type": "SpriteRenderer"}]}]})");
        pointerResource.path = "templates/Radar";
        radar = engine::GameObject::Create("RadarRoot")->AddComponent<UIRadar>();
        radar->pointerPrefab = pointerResource.GetPoolablePrefab<RadarPointer>();
        // A squared distance: a pointer fades out fully when its target is 10 units beyond the
        // edge.
        radar->maxDistanceSqr = 100.0f;
    }
    // Placed before the component is added, so the target is already at its position when it makes
    // itself known to the radar.
    static RadarTarget* Target(Vector3 at) {
        auto* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition(at);
        return go->AddComponent<RadarTarget>();
    }

    // A view 4 wide and 2 high around the origin: s = 4, so |D|^2 must stay below 116.
    const Quadrangle view{{-2, -1}, {2, -1}, {-2, 1}, {2, 1}};
    ScriptableResource pointerResource;
    UIRadar* radar = nullptr;
};

TEST_F(UIRadarTest, TargetsOffTheViewGetAPointerOnTheCrossedEdge) {
    struct Case {
        Vector3 at;
        bool shown;
        Vector2 edge;
        float alpha;
        float degrees;
    };
    const float far = std::sqrt(116.0f);
    // The opacity is 1 minus the squared distance beyond the edge over the maximum. For the last
    // case the target is 10.5 from the centre, and 110.25 is below 116, so it shows; it lies 9.5
    // beyond the edge, so the opacity is 1 - 90.25 / 100 = 0.0975. The range is measured from the
    // centre of the view but the fade from its edge.
    const Case cases[] = {
        {{1, 0.5f, 0}, false, {}, 0, 0},                     // inside the view
        {{5, 0, 0}, true, {2, 0}, 1.0f - 9.0f / 100.0f, 0},  // right edge, 3 beyond
        {{0, 3, 0}, true, {0, 1}, 1.0f - 4.0f / 100.0f, 90},
        {{-2.5f, 0, 0}, true, {-2, 0}, 1.0f - 0.25f / 100.0f, 180},  // just outside: almost opaque
        {{far, 0, 0}, false, {}, 0, 0},                              // exactly as far as allowed
        {{0, -10.5f, 0}, true, {0, -1}, 1.0f - 90.25f / 100.0f, -90},
    };
    for (const Case& c : cases) {
        // Folds the position into one number to tell the cases apart in a failure message, such as
        // 500 for (5, 0).
        SCOPED_TRACE(c.at.x * 100 + c.at.y);
        RadarTarget* target = Target(c.at);
        radar->UpdatePointers(view);
        RadarPointer* pointer = radar->PointerOf(target);
        ASSERT_EQ(pointer != nullptr, c.shown);
        if (c.shown) {
            EXPECT_NEAR(pointer->transform()->position().x, c.edge.x, 1e-4f);
            EXPECT_NEAR(pointer->transform()->position().y, c.edge.y, 1e-4f);
            EXPECT_NEAR(pointer->sprite->color().a, c.alpha, 1e-4f);
            // Directions are compared through cosine and sine and not as angles, since 180 and
            // -180 degrees mean the same direction.
            const Vector3 right = pointer->transform()->right();
            const float radians = c.degrees * engine::Mathf::Deg2Rad;
            EXPECT_NEAR(right.x, std::cos(radians), 1e-4f) << "pointing at the target";
            EXPECT_NEAR(right.y, std::sin(radians), 1e-4f);
        }
        // Switched off so that the next case is judged with its own target alone.
        target->gameObject()->SetActive(false);
    }
}

TEST_F(UIRadarTest, APointerGoesAwayWhenItsTargetComesBackIsDisabledOrIsDestroyed) {
    RadarTarget* target = Target({5, 0, 0});
    const size_t resting = Resting<RadarPointer>(pointerResource);
    radar->UpdatePointers(view);
    ASSERT_NE(radar->PointerOf(target), nullptr);
    target->transform()->SetPosition({0, 0, 0});
    radar->UpdatePointers(view);
    EXPECT_EQ(radar->PointerOf(target), nullptr) << "back in view";
    EXPECT_EQ(Resting<RadarPointer>(pointerResource), resting + 1) << "back in its pool";

    target->transform()->SetPosition({5, 0, 0});
    radar->UpdatePointers(view);
    ASSERT_NE(radar->PointerOf(target), nullptr);
    // Disabling drops the pointer and the target without another UpdatePointers, whereas a return
    // into view takes effect only when the pointers are updated.
    target->SetEnabled(false);
    EXPECT_EQ(radar->PointerOf(target), nullptr) << "the same frame";
    EXPECT_EQ(radar->TargetCount(), 0u);
    target->SetEnabled(true);
    radar->UpdatePointers(view);
    // The destruction needs a frame to take effect. The count at the end is again one above the
    // baseline, because the same pointer was reused throughout and no second one was made.
    engine::Destroy(target->gameObject());
    Frame();
    radar->UpdatePointers(view);
    EXPECT_EQ(radar->TargetCount(), 0u);
    EXPECT_EQ(Resting<RadarPointer>(pointerResource), resting + 1);
}

TEST_F(UIRadarTest, TheFadeIsClampedAtZeroForTargetsBeyondIt) {
    radar->maxDistanceSqr = 50.0f;  // with s = 4 a target up to 66 away squared still shows
    // The squared distance from the centre is 65.61, just under the 66 allowed, while the fade
    // already reaches zero at about 7.07 beyond the edge. A target can therefore be in range and
    // yet have a fully transparent pointer.
    RadarTarget* target = Target({0, -8.1f, 0});
    radar->UpdatePointers(view);
    ASSERT_NE(radar->PointerOf(target), nullptr);
    EXPECT_EQ(radar->PointerOf(target)->sprite->color().a, 0.0f)
        << "7.1 beyond the edge: 1 - 50.41 / 50 is below 0";
}

TEST_F(UIRadarTest, ARadarWithoutADistanceShowsFaintPointersOnly) {
    // The opacity divides by this value, so zero is the case where infinity or a value that is not
    // a number could reach the colour. The result must be a plain 0.
    radar->maxDistanceSqr = 0.0f;
    RadarTarget* target = Target({3, 0, 0});  // |D|^2 9 < 0 + 16
    radar->UpdatePointers(view);
    ASSERT_NE(radar->PointerOf(target), nullptr);
    EXPECT_EQ(radar->PointerOf(target)->sprite->color().a, 0.0f);
    EXPECT_FALSE(std::isnan(radar->PointerOf(target)->sprite->color().a));
}

TEST_F(UIRadarTest, TargetsEnabledBeforeTheRadarAreNotTracked) {
    // The fixture's radar is removed and a frame is run before the target appears, so no radar is
    // there to notice it being enabled.
    engine::Destroy(radar->gameObject());
    Frame();
    RadarTarget* early = Target({5, 0, 0});
    radar = engine::GameObject::Create("Later")->AddComponent<UIRadar>();
    radar->pointerPrefab = pointerResource.GetPoolablePrefab<RadarPointer>();
    radar->maxDistanceSqr = 100.0f;
    // Targets report themselves when they are enabled, and a radar does not search for those
    // already there. Even a target well inside the range stays unknown to a radar made later.
    radar->UpdatePointers(view);
    EXPECT_EQ(radar->PointerOf(early), nullptr);
    EXPECT_EQ(radar->TargetCount(), 0u);
}

}  // namespace
