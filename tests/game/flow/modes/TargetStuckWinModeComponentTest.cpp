// The default condition: a stick inside a finish area wins, also for areas that the level
// generated after the condition was created.
#include "game/flow/modes/TargetStuckWinModeComponent.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using engine::Vector3;

// Places finish areas under a level, raises knife contacts and counts the wins. The condition
// keeps a list of the areas below it, which Init collects, and tests the contact point of each
// stick against them. MakeCondition leaves the level inactive, so a test decides whether areas are
// added before or after the condition comes alive. It has to activate the level and call Init
// before a contact can win.
class TargetStuckWinModeComponentTest : public mode_test::ModeTest {
protected:
    TargetStuckWinModeComponent* MakeCondition() {
        level = engine::GameObject::Create("Level");
        level->SetActive(false);
        return level->AddComponent<TargetStuckWinModeComponent>();
    }
    // A 2 x 2 area centred on `center`, under the level.
    FinishArea* AddArea(Vector3 center, bool active = true) {
        auto* go = engine::GameObject::Create("Finish");
        go->transform()->SetParent(level->transform(), false);
        // Set after the parent and in world space, so the centre is the given point wherever the
        // level stands.
        go->transform()->SetPosition(center);
        auto* area = go->AddComponent<FinishArea>();
        area->size = {2, 2};
        go->SetActive(active);
        return area;
    }

    engine::GameObject* level = nullptr;
    int wins = 0;
};

struct ContactCase {
    const char* name;
    bool stuck;
    Vector3 point;
    // Wins expected from this one contact, not a running total.
    int wins;
};

TEST_F(TargetStuckWinModeComponentTest, OnlyAStickInsideAnAreaWins) {
    // An area reaches 1 to each side of its centre. The first covers x from -1 up to but not
    // including 1, so the far edge is outside; the second runs from 9 to 11 and holds 10.9. Depth
    // is ignored, as the point at z = 3 still wins.
    const ContactCase cases[] = {
        {"stuck inside the first area", true, {0.5f, 0.5f, 0}, 1},
        {"stuck inside the second area", true, {10.9f, 0, 3}, 1},
        {"stuck beside both areas", true, {5, 0, 0}, 0},
        {"stuck on the far edge", true, {1, 0, 0}, 0},
        {"bounced inside an area", false, {0, 0, 0}, 0},
    };
    auto* condition = MakeCondition();
    AddArea({0, 0, 0});
    AddArea({10, 0, 0});
    level->SetActive(true);
    condition->Init([this] { ++wins; });
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each contact, since one condition serves the whole table and may win more than
        // once.
        wins = 0;
        controller->KnifeReactedToCollision.Raise(Contact(c.stuck, c.point));
        EXPECT_EQ(wins, c.wins);
    }
}

TEST_F(TargetStuckWinModeComponentTest, AreasBuiltAfterCreationCountOnceTheLevelInitsIt) {
    auto* condition = MakeCondition();
    level->SetActive(true);
    AddArea({0, 0, 0});  // the level's chunks come after the condition was created
    Stick({0, 0, 0});
    EXPECT_EQ(wins, 0);
    // Activation found no areas, and one added later does not join the list by itself. Init
    // collects again, and only then does the same stick win.
    EXPECT_TRUE(condition->FinishAreas().empty());

    condition->Init([this] { ++wins; });
    Stick({0, 0, 0});
    EXPECT_EQ(wins, 1);
}

TEST_F(TargetStuckWinModeComponentTest, AreasOnInactiveObjectsAreNotCollected) {
    auto* condition = MakeCondition();
    AddArea({0, 0, 0}, false);
    AddArea({10, 0, 0});
    level->SetActive(true);
    condition->Init([this] { ++wins; });
    // Stops here if the inactive area was collected too. The stick at its centre then confirms
    // that it cannot win, while the active one at (10, 0) can.
    ASSERT_EQ(condition->FinishAreas().size(), 1u);
    Stick({0, 0, 0});
    EXPECT_EQ(wins, 0);
    Stick({10, 0, 0});
    EXPECT_EQ(wins, 1);
}

TEST_F(TargetStuckWinModeComponentTest, ListensOnlyWhileEnabled) {
    auto* condition = MakeCondition();
    AddArea({0, 0, 0});
    level->SetActive(true);
    condition->Init([this] { ++wins; });
    condition->SetEnabled(false);
    Stick();
    EXPECT_EQ(wins, 0);
    // Switching back on restores the listening without another Init: the win action and the
    // collected areas are still there.
    condition->SetEnabled(true);
    Stick();
    EXPECT_EQ(wins, 1);
}

TEST_F(TargetStuckWinModeComponentTest, ADestroyedAreaNoLongerWins) {
    auto* condition = MakeCondition();
    FinishArea* area = AddArea({0, 0, 0});
    level->SetActive(true);
    condition->Init([this] { ++wins; });
    // The area was collected by Init and is gone before the stick at its centre, so the condition
    // has to pass over an entry whose object no longer exists. `area` must not be used after this.
    engine::DestroyImmediate(area->gameObject());
    Stick();
    EXPECT_EQ(wins, 0);
}

}  // namespace
