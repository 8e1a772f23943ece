// A charge that clears the ground: the five cells about it go, grids elsewhere or at another
// depth keep theirs, and a knife stuck in a block the rebuild replaces is freed first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/world/objects/platforms/GridPlatform.h"
#include "game/world/objects/platforms/GridPlatformBlocks.h"
#include "game/world/objects/traps/Dynamite.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets off charges beside grids of blocks and checks which cells survive, reading a grid back as
// rows of text. SetUp fills one block set from a single template, MakeGrid builds grids from that
// set, and MakeCharge places a charge that clears ground. The tests take the charge's position
// from the grid's own index-to-world conversion, explode it, and compare the rows. SetUp has to
// come first, because the grids are built from the set it creates.
class DynamiteGroundTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        set = std::make_unique<GridPlatformBlocks>();
        // The template is parked at (-100, -100), far from the grids and charges, so no blast in
        // these tests comes near it.
        auto* holder = GameObject::Create("Templates");
        holder->transform()->SetPosition({-100, -100, 0});
        auto* block = GameObject::Create("Block");
        block->SetTag(std::string(GridPlatform::GRID_TAG));
        block->transform()->SetParent(holder->transform(), false);
        block->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        GridPlatformBlocks& s = *set;
        // The same template goes into all the listed slots, so whichever edge, corner or back
        // piece a cell calls for, there is a block to use. The tests therefore check whether a
        // block stands, not which shape it has.
        for (auto* slot :
             {&s.single, &s.singleBack, &s.topLeft, &s.topCenter, &s.topRight, &s.middleLeft, &s.middleCenter,
              &s.middleRight, &s.bottomLeft, &s.bottomCenter, &s.bottomRight, &s.topLeftBack, &s.topCenterBack,
              &s.topRightBack, &s.middleLeftBack, &s.middleRightBack, &s.bottomLeftBack, &s.bottomCenterBack,
              &s.bottomRightBack, &s.topVertical, &s.middleVertical, &s.bottomVertical, &s.topVerticalBack,
              &s.middleVerticalBack, &s.bottomVerticalBack, &s.topLeftHorizontal, &s.topCenterHorizontal,
              &s.topRightHorizontal, &s.topLeftHorizontalBack, &s.topCenterHorizontalBack,
              &s.topRightHorizontalBack})
            *slot = block;
    }
    // A solid grid of 5 by 3 cells at origin.
    GridPlatform* MakeGrid(Vector3 origin) {
        // The object stays inactive until size, matrix and blocks are all set, then is activated
        // and rebuilt at once, so its blocks stand before the test reads them. The matrix needs
        // size.x times size.y entries, here 5 * 3 = 15.
        auto* go = GameObject::Create("Grid");
        go->SetActive(false);
        go->transform()->SetPosition(origin);
        auto* grid = go->AddComponent<GridPlatform>();
        grid->size = {5, 3};
        grid->matrix.assign(15, 1);
        grid->blocks.emplace_back(set.get());
        go->SetActive(true);
        grid->RebuildFromMatrix(true);
        return grid;
    }
    Dynamite* MakeCharge(Vector3 at) {
        auto* go = GameObject::Create("Charge");
        go->transform()->SetPosition(at);
        go->SetActive(false);
        auto* d = go->AddComponent<Dynamite>();
        // The radius is far smaller than the one-unit offsets in ExplosionGrid, yet the
        // neighbouring cells still go: ground is cleared by those offsets and not by the radius.
        d->radius = 0.1f;
        d->destroyGrounds = true;
        go->SetActive(true);
        return d;
    }
    static std::vector<std::string> Solid(const GridPlatform* grid) {
        std::vector<std::string> rows;
        // Rows run from the highest j down, so the text reads as the grid looks, top row first.
        // Cell (2, 1) of a 5 by 3 grid is the third character of the second string.
        for (int j = grid->size.y - 1; j >= 0; --j) {
            std::string row;
            for (int i = 0; i < grid->size.x; ++i) row += grid->HaveBlockAt(i, j) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    std::unique_ptr<GridPlatformBlocks> set;
};

// From cell (2, 1) the offsets reach (2, 1), (3, 1), (1, 1), (2, 2) and (2, 0). The top and bottom
// rows lose their middle cell and the middle row keeps just its two ends.
TEST_F(DynamiteGroundTest, TheFiveCellsAboutTheChargeGo) {
    GridPlatform* grid = MakeGrid({0, 0, 0});
    ASSERT_TRUE(grid->IsValid());
    Dynamite* d = MakeCharge(grid->IndexToWorldPos(2, 1));
    // Vectors compare element by element, so this fixes the order of the offsets as well as their
    // values.
    EXPECT_EQ(d->ExplosionGrid(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}));
    d->Explode();
    EXPECT_EQ(Solid(grid), (std::vector<std::string>{"##.##", "#...#", "##.##"}));
    EXPECT_EQ(grid->GetBlockAt(2, 1), nullptr);
    EXPECT_NE(grid->GetBlockAt(1, 2), nullptr) << "the rebuilt neighbours stand";
}

TEST_F(DynamiteGroundTest, GridsFarAwayOrAtAnotherDepthKeepTheirCells) {
    GridPlatform* grid = MakeGrid({0, 0, 0});
    GridPlatform* behind = MakeGrid({0, 0, 4});
    const Vector3 onBoth = grid->IndexToWorldPos(2, 1);
    // The charge has the grid's height and depth, so x alone keeps it clear of the cells.
    MakeCharge({-10, onBoth.y, 0})->Explode();
    EXPECT_EQ(Solid(grid), (std::vector<std::string>{"#####", "#####", "#####"}));
    // This charge shares x and y with a cell of both grids. The one at z = 4 must stay whole,
    // while the one at z = 0 loses its cross, which proves the charge did go off.
    MakeCharge(onBoth)->Explode();
    EXPECT_EQ(Solid(behind), (std::vector<std::string>{"#####", "#####", "#####"})) << "another depth";
    EXPECT_EQ(Solid(grid), (std::vector<std::string>{"##.##", "#...#", "##.##"}));
}

TEST_F(DynamiteGroundTest, AKnifeStuckInARebuiltBlockIsFreedFirst) {
    GridPlatform* grid = MakeGrid({0, 0, 0});
    ASSERT_TRUE(grid->IsCentral());
    // Cell (1, 2) is diagonal to the charge at (2, 1), so it is not among the five cleared. Its
    // block is at risk from the rebuild alone.
    GameObject* block = grid->GetBlockAt(1, 2);
    ASSERT_NE(block, nullptr);
    Knife* knife = knife_test::MakeKnife({}, block->transform()->position());
    // PlaceTo sticks the knife and makes it a child of the block. The two assertions below confirm
    // that, since otherwise the checks after the blast would pass without proving anything.
    knife->PlaceTo(knife_test::PointOn(block->transform(), block->transform()->position(), {0, 1, 0}));
    ASSERT_TRUE(knife->IsStucked());
    ASSERT_EQ(knife->transform()->parent(), block->transform());
    MakeCharge(grid->IndexToWorldPos(2, 1))->Explode();
    EXPECT_FALSE(knife->IsStucked());
    EXPECT_EQ(knife->transform()->parent(), nullptr) << "not destroyed with its block";
}

}  // namespace
