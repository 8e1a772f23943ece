// Grid platforms: blocks chosen by neighbour mask from a stored matrix, back variants behind a
// frontal grid, inner colliders stripped, cells changed at run time, bad data refused by name,
// and the shared random stream left as it was.
#include "game/world/objects/platforms/GridPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/world/objects/platforms/GridPlatformBlocks.h"
#include "tests/support/TestWorld.h"

// A block part that makes a random choice when it is created, as decorated blocks do.
class GridRandomProbe : public engine::Behaviour {
public:
    // Stays at -1 until Awake runs.
    float drawn = -1.0f;
    // One draw from the shared stream, so the number tells what state the stream was in when the
    // block was created.
    void Awake() override { drawn = engine::Random::value(); }
    static void Reflect(engine::TypeBuilder<GridRandomProbe>& t) { t.Base<engine::Behaviour>(); }
};
REFLECT_TYPE(GridRandomProbe);

namespace {

using engine::GameObject;
using engine::Vector3;

// MakeSet builds templates whose names tell their slot, MakeGrid turns drawn rows into a stored
// matrix, and Shapes reads the built blocks back as names in the same top-first layout. A test
// thus compares two drawings. MakeGrid leaves the grid inactive, so a test can still set fields
// before it activates and builds it.
class GridPlatformTest : public testing_support::TestWorld {
protected:
    // A block set whose templates are named "<prefix><shape>", tagged, with a collider each.
    GridPlatformBlocks* MakeSet(const std::string& prefix) {
        auto set = std::make_unique<GridPlatformBlocks>();
        auto* holder = GameObject::Create(prefix + "Templates");
        // The templates are real objects with colliders, so they stand far from the grids under
        // test.
        holder->transform()->SetPosition({-100, -100, 0});
        auto add = [&](GridPlatformBlocks::Template& slot, const char* shape) {
            auto* go = GameObject::Create(prefix + shape);
            // A full build clears children by this tag, so the templates carry it as real blocks
            // do.
            go->SetTag(std::string(GridPlatform::GRID_TAG));
            go->transform()->SetParent(holder->transform(), false);
            go->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
            go->AddComponent<GridRandomProbe>();
            slot = go;
        };
        GridPlatformBlocks& s = *set;
        add(s.single, "single");
        add(s.singleBack, "singleBack");
        add(s.topLeft, "topLeft");
        add(s.topCenter, "topCenter");
        add(s.topRight, "topRight");
        add(s.middleLeft, "middleLeft");
        add(s.middleCenter, "middleCenter");
        add(s.middleRight, "middleRight");
        add(s.bottomLeft, "bottomLeft");
        add(s.bottomCenter, "bottomCenter");
        add(s.bottomRight, "bottomRight");
        add(s.topLeftBack, "topLeftBack");
        add(s.topCenterBack, "topCenterBack");
        add(s.topRightBack, "topRightBack");
        // The middle centre has no back template: a covered cell with all four neighbours gets no
        // block at all.
        add(s.middleLeftBack, "middleLeftBack");
        add(s.middleRightBack, "middleRightBack");
        add(s.bottomLeftBack, "bottomLeftBack");
        add(s.bottomCenterBack, "bottomCenterBack");
        add(s.bottomRightBack, "bottomRightBack");
        add(s.topVertical, "topVertical");
        add(s.middleVertical, "middleVertical");
        add(s.bottomVertical, "bottomVertical");
        add(s.topVerticalBack, "topVerticalBack");
        add(s.middleVerticalBack, "middleVerticalBack");
        add(s.bottomVerticalBack, "bottomVerticalBack");
        add(s.topLeftHorizontal, "topLeftHorizontal");
        add(s.topCenterHorizontal, "topCenterHorizontal");
        add(s.topRightHorizontal, "topRightHorizontal");
        add(s.topLeftHorizontalBack, "topLeftHorizontalBack");
        add(s.topCenterHorizontalBack, "topCenterHorizontalBack");
        add(s.topRightHorizontalBack, "topRightHorizontalBack");
        sets.push_back(std::move(set));
        return sets.back().get();
    }

    // A grid at origin of the given rows, written top row first as the level designer sees it.
    GridPlatform* MakeGrid(const std::vector<std::string>& rows, std::vector<GridPlatformBlocks*> blockSets,
                           Vector3 origin = {}) {
        auto* go = GameObject::Create("Grid");
        // Kept inactive so that the component does not start its life with a half-filled size,
        // matrix or block list.
        go->SetActive(false);
        go->transform()->SetPosition(origin);
        auto* grid = go->AddComponent<GridPlatform>();
        // The width comes from the first row, so all rows must be equally long. No rows give a
        // grid of 0 by 0.
        grid->size = {static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size())};
        grid->matrix.assign(static_cast<size_t>(grid->size.x * grid->size.y), 0);
        for (int j = 0; j < grid->size.y; ++j)
            for (int i = 0; i < grid->size.x; ++i) {
                // The matrix starts with the bottom row while the drawing starts with the top one,
                // so the row index is turned round. For {"1.", "11"} the matrix becomes 1, 1, 1,
                // 0.
                const char c = rows[static_cast<size_t>(grid->size.y - 1 - j)][static_cast<size_t>(i)];
                grid->matrix[static_cast<size_t>(i + j * grid->size.x)] =
                    c == '.' ? 0 : static_cast<uint8_t>(c - '0');
            }
        // Order matters: a cell of value 1 takes the first set, value 2 the second, and 0 means
        // empty.
        for (GridPlatformBlocks* set : blockSets) grid->blocks.emplace_back(set);
        return grid;
    }

    // The shapes built, top row first, "-" for an empty cell.
    static std::vector<std::string> Shapes(const GridPlatform* grid) {
        std::vector<std::string> rows;
        for (int j = grid->size.y - 1; j >= 0; --j) {
            std::string row;
            for (int i = 0; i < grid->size.x; ++i) {
                const GameObject* block = grid->GetBlockAt(i, j);
                std::string name = block ? block->name() : std::string("-");
                // Built blocks are clones, and "(Clone)" is 7 characters long. Without it the name
                // equals that of the template.
                if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
                row += (i ? " " : "") + name;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Owns the block sets for the whole test. Each sits behind its own pointer, so the addresses
    // handed to grids stay valid when this vector grows.
    std::vector<std::unique_ptr<GridPlatformBlocks>> sets;
};

TEST_F(GridPlatformTest, BlocksAreChosenByTheirNeighboursFromTheStoredMatrix) {
    GridPlatformBlocks* a = MakeSet("a.");
    struct Case {
        const char* name;
        std::vector<std::string> matrix;
        std::vector<std::string> shapes;
    };
    // The L shows the rule cell by cell: its corner has neighbours above and to the right, so it
    // is a bottomLeft; the cell beside it has only a left neighbour and ends a horizontal row; the
    // upper one has only a neighbour below and tops a column.
    const std::vector<Case> cases = {
        {"a single cell", {"1"}, {"a.single"}},
        {"a row", {"111"}, {"a.topLeftHorizontal a.topCenterHorizontal a.topRightHorizontal"}},
        {"a column", {"1", "1", "1"}, {"a.topVertical", "a.middleVertical", "a.bottomVertical"}},
        {"a square",
         {"111", "111", "111"},
         {"a.topLeft a.topCenter a.topRight", "a.middleLeft a.middleCenter a.middleRight",
          "a.bottomLeft a.bottomCenter a.bottomRight"}},
        {"an L with a hole", {"1.", "11"}, {"a.topVertical -", "a.bottomLeft a.topRightHorizontal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridPlatform* grid = MakeGrid(c.matrix, {a});
        grid->gameObject()->SetActive(true);
        grid->RebuildFromMatrix(false);
        EXPECT_EQ(Shapes(grid), c.shapes);
        EXPECT_TRUE(grid->IsValid());
        engine::Destroy(grid->gameObject());
        // Destruction is completed by the end of a frame, so the grid of one case is gone before
        // the next is made.
        Frame();
    }
}

TEST_F(GridPlatformTest, BlocksSitAtTheirCellCentresAndOnlyInnerOnesLoseTheirColliders) {
    GridPlatform* grid = MakeGrid({"111", "111", "111"}, {MakeSet("a.")}, {10, 20, 0});
    grid->cellSize = 2.0f;
    grid->gameObject()->SetActive(true);
    Frame();  // built at the start of its life; colliders go at the end of the frame
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            GameObject* block = grid->GetBlockAt(i, j);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(block->transform()->parent(), grid->transform());
            // A cell's place is its centre, scaled by the cell size: cell (0, 0) sits at (11, 21)
            // and cell (2, 2) at (15, 25).
            EXPECT_EQ(block->transform()->position(), Vector3(10 + 2 * (i + 0.5f), 20 + 2 * (j + 0.5f), 0));
            // Only the middle cell has neighbours on all four sides. The check works both ways:
            // this block must have lost its collider and the other eight must have kept theirs.
            const bool inner = i == 1 && j == 1;
            EXPECT_EQ(block->GetComponent<engine::Collider>() == nullptr, inner);
        }
}

TEST_F(GridPlatformTest, AFrontalGridTurnsCoveredBlocksToTheirBackVariantsOrHidesLockedOnes) {
    GridPlatformBlocks* a = MakeSet("a.");
    GridPlatform* single = MakeGrid({"1"}, {a});
    // The front grid is never activated, so it has no built blocks; what it covers must be read
    // from its stored matrix.
    GridPlatform* frontSingle = MakeGrid({"1"}, {a}, {0, 0, -1});
    single->frontalGrid = frontSingle;
    single->gameObject()->SetActive(true);
    single->RebuildFromMatrix(false);
    EXPECT_EQ(Shapes(single), std::vector<std::string>{"a.singleBack"});

    GridPlatform* square = MakeGrid({"111", "111", "111"}, {a}, {10, 0, 0});
    // Only the middle cell is covered. It has all four neighbours and so no back variant, which
    // leaves a gap, while the uncovered cells around it keep their front shapes.
    GridPlatform* front = MakeGrid({"...", ".1.", "..."}, {a}, {10, 0, -1});
    square->frontalGrid = front;
    square->gameObject()->SetActive(true);
    square->RebuildFromMatrix(false);
    EXPECT_EQ(Shapes(square),
              (std::vector<std::string>{"a.topLeft a.topCenter a.topRight", "a.middleLeft - a.middleRight",
                                        "a.bottomLeft a.bottomCenter a.bottomRight"}));
}

TEST_F(GridPlatformTest, DifferentValuesUseTheirOwnSetsAndJoinOnlyWithoutIsolation) {
    GridPlatformBlocks* a = MakeSet("a.");
    GridPlatformBlocks* b = MakeSet("b.");
    // Relies on isolation being on by default: the 1 and the 2 do not count as neighbours, so each
    // is built as a single block.
    GridPlatform* isolated = MakeGrid({"12"}, {a, b});
    isolated->gameObject()->SetActive(true);
    isolated->RebuildFromMatrix(false);
    EXPECT_EQ(Shapes(isolated), std::vector<std::string>{"a.single b.single"});

    GridPlatform* joined = MakeGrid({"12"}, {a, b});
    // Now any filled cell counts as a neighbour for the shape, yet each block still comes from the
    // set of its own value.
    joined->isolateDifferentBlocks = false;
    joined->gameObject()->SetActive(true);
    joined->RebuildFromMatrix(false);
    EXPECT_EQ(Shapes(joined), std::vector<std::string>{"a.topLeftHorizontal b.topRightHorizontal"});

    // Value 9 would ask for a ninth set where there are two, so the last one is taken.
    GridPlatform* beyond = MakeGrid({"9"}, {a, b});
    beyond->gameObject()->SetActive(true);
    beyond->RebuildFromMatrix(false);
    EXPECT_EQ(Shapes(beyond), std::vector<std::string>{"b.single"}) << "a value past the sets uses the last";
}

TEST_F(GridPlatformTest, ACellClearedAtRunTimeRebuildsItsNeighbours) {
    GridPlatform* grid = MakeGrid({"111", "111", "111"}, {MakeSet("a.")});
    grid->gameObject()->SetActive(true);
    grid->RebuildFromMatrix(false);
    // These references turn false once their object is destroyed. They are stored row by row from
    // the bottom, so the position of a block is i + 3 * j, the same number as the key handed out
    // below.
    std::vector<engine::Ref<GameObject>> before;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) before.emplace_back(grid->GetBlockAt(i, j));

    // Without a rebuild only the matrix changes, so for a while the grid has a block in a cell
    // that counts as empty.
    grid->SetCell(1, 1, 0, false);
    EXPECT_NE(grid->GetBlockAt(1, 1), nullptr) << "no rebuild asked";
    EXPECT_FALSE(grid->HaveBlockAt(1, 1)) << "the matrix changed";
    std::vector<std::pair<GameObject*, int>> handed;
    // The cell and its eight neighbours are the whole grid here, so all nine old blocks go to the
    // callback, the one in the cleared cell included.
    grid->RebuildCellNeighbours(1, 1, [&](GameObject* block, int key) { handed.emplace_back(block, key); });

    ASSERT_EQ(handed.size(), 9u);
    // Sorted by key, so the test does not depend on the order in which the blocks are handed over.
    std::sort(handed.begin(), handed.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    for (int key = 0; key < 9; ++key) {
        EXPECT_EQ(handed[static_cast<size_t>(key)].second, key);
        // The old blocks must still exist at this point, or the stored reference would give null.
        // They go only with the next frame, which leaves the callback's receiver time to use them.
        EXPECT_EQ(handed[static_cast<size_t>(key)].first, before[static_cast<size_t>(key)].get());
    }
    // Around the hole, the cells above and below keep only their side neighbours and become
    // horizontal centres; those left and right keep only upper and lower ones and become vertical
    // middles. The corners lose nothing.
    EXPECT_EQ(Shapes(grid), (std::vector<std::string>{"a.topLeft a.topCenterHorizontal a.topRight",
                                                      "a.middleVertical - a.middleVertical",
                                                      "a.bottomLeft a.topCenterHorizontal a.bottomRight"}));
    Frame();
    for (const auto& old : before) EXPECT_FALSE(old) << "the old blocks are gone";

    grid->SetCell(1, 1, 1, true);
    EXPECT_EQ(Shapes(grid)[1], "a.middleLeft a.middleCenter a.middleRight") << "filled again";
}

TEST_F(GridPlatformTest, CellsOutsideTheGridChangeNothing) {
    GridPlatform* grid = MakeGrid({"11"}, {MakeSet("a.")});
    grid->gameObject()->SetActive(true);
    grid->RebuildFromMatrix(false);
    const std::vector<uint8_t> matrix = grid->matrix;
    // One cell past each side of a 2 by 1 grid. Writing 0 where the grid holds only 1 would show a
    // write that landed in the wrong cell.
    for (auto [i, j] : {std::pair{-1, 0}, {2, 0}, {0, 1}, {0, -1}}) grid->SetCell(i, j, 0, true);
    EXPECT_EQ(grid->matrix, matrix);
    EXPECT_EQ(Shapes(grid), std::vector<std::string>{"a.topLeftHorizontal a.topRightHorizontal"});

    GridPlatform* empty = MakeGrid({}, {});
    empty->size = {2, 1};
    // The size says two cells but the matrix has none. The first SetCell must create it before
    // writing index 1, and with no rebuild asked it needs no block set.
    empty->matrix.clear();
    empty->SetCell(1, 0, 3, false);
    EXPECT_EQ(empty->matrix, (std::vector<uint8_t>{0, 3})) << "a zeroed matrix made on first use";
}

TEST_F(GridPlatformTest, WorldPositionsMapToCells) {
    GridPlatform* grid = MakeGrid({"111", "111"}, {MakeSet("a.")}, {4, 2, 0});
    struct Case {
        const char* name;
        Vector3 position;
        bool considerZ;
        bool clamp;
        GridIndex index;
    };
    // Positions count from the grid's corner at (4, 2) with cells of size 1. So x = 5.5 is 1.5
    // cells in, column 1, and x = 3.6 is -0.4, which is cut towards zero and not rounded down to
    // -1. Without a clamp, x = 10 gives column 6, beyond the last column 2, so callers must check
    // the range themselves.
    const Case cases[] = {
        {"inside", {5.5f, 3.2f, 0}, false, false, {1, 1}},
        {"0.4 of a cell left truncates to column 0", {3.6f, 2.5f, 0}, false, false, {0, 0}},
        {"far right unclamped", {10, 2.5f, 0}, false, false, {6, 0}},
        {"far right clamped", {10, 2.5f, 0}, false, true, {2, 0}},
        {"off the grid's depth", {5, 3, 0.5f}, true, false, {-1, -1}},
        {"depth ignored", {5, 3, 0.5f}, false, false, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->WordlPosToIndex(c.position, c.considerZ, c.clamp), c.index);
    }
    // The depth of 7 is ignored by this lookup. x = 6.9 still falls in column 2, while 7.1 gives
    // column 3 and counts as empty.
    EXPECT_TRUE(grid->HaveBlockAt(Vector3(6.9f, 3.9f, 7)));
    EXPECT_FALSE(grid->HaveBlockAt(Vector3(7.1f, 3, 0)));
    EXPECT_TRUE(grid->IsCentral());
    grid->transform()->SetPosition({4, 2, 1.5f});
    EXPECT_FALSE(grid->IsCentral());
}

TEST_F(GridPlatformTest, BuildingLeavesTheSharedRandomStreamAsItWasAndRepeatsItsOwnChoices) {
    GridPlatform* grid = MakeGrid({"11", "11"}, {MakeSet("a.")});
    grid->seed = 7;
    grid->gameObject()->SetActive(true);
    engine::Random::InitState(99);
    // One draw moves the stream on from its seed, so a build that merely seeded it again with 99
    // would be noticed.
    engine::Random::value();
    const engine::RandomState before = engine::Random::state();
    // Forced, so the build surely runs between the two readings of the state.
    grid->RebuildFromMatrix(true);
    EXPECT_EQ(engine::Random::state(), before);
    std::vector<float> first;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            first.push_back(grid->GetBlockAt(i, j)->GetComponent<GridRandomProbe>()->drawn);
    // The draws follow the cell's own seed, 7 for the first cell and 8 for both cells one step
    // away from it.
    EXPECT_NE(first[0], first[1]) << "cells (0, 0) and (1, 0) have seeds 7 and 8";
    EXPECT_EQ(first[1], first[2]) << "cells (1, 0) and (0, 1) share seed 8";

    // The neighbourhood of a corner reaches past the grid and is cut to its four cells, so every
    // block here is made anew and must draw the same number as before.
    grid->RebuildCellNeighbours(0, 0);
    EXPECT_EQ(engine::Random::state(), before);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(grid->GetBlockAt(i, j)->GetComponent<GridRandomProbe>()->drawn,
                      first[static_cast<size_t>(i + 2 * j)]);
}

TEST_F(GridPlatformTest, AShortMatrixOrNoBlockSetsIsAnErrorNamingTheGrid) {
    GridPlatform* shortMatrix = MakeGrid({"11", "11"}, {MakeSet("a.")});
    shortMatrix->gameObject()->SetName("CaveWall");
    // Three values for a grid of four cells. The build must refuse the whole grid and not place
    // the blocks it has values for.
    shortMatrix->matrix.resize(3);
    shortMatrix->gameObject()->SetActive(true);
    shortMatrix->RebuildFromMatrix(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Grid platform CaveWall: matrix holds 3 cells"));
    EXPECT_FALSE(shortMatrix->IsValid());
    EXPECT_EQ(shortMatrix->transform()->childCount(), 0);

    GridPlatform* noSets = MakeGrid({"11"}, {});
    noSets->gameObject()->SetName("Ledge");
    noSets->gameObject()->SetActive(true);
    noSets->RebuildFromMatrix(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Grid platform Ledge: no block sets"));
    EXPECT_EQ(noSets->transform()->childCount(), 0);
    // The partial rebuild has its own way in, so it must also stop when there is no set to take a
    // block from.
    noSets->RebuildCellNeighbours(0, 0);
    EXPECT_EQ(noSets->transform()->childCount(), 0);
}

TEST_F(GridPlatformTest, AFullBuildReplacesTaggedPreviewBlocksAndOnlyOnce) {
    GridPlatform* grid = MakeGrid({"1"}, {MakeSet("a.")});
    engine::Ref<GameObject> preview = GameObject::Create("Preview");
    preview->SetTag(std::string(GridPlatform::GRID_TAG));
    preview->transform()->SetParent(grid->transform(), false);
    // A child without the tag, to show that the build clears by tag and not all children.
    engine::Ref<GameObject> other = GameObject::Create("Decoration");
    other->transform()->SetParent(grid->transform(), false);
    grid->gameObject()->SetActive(true);
    grid->RebuildFromMatrix(false);
    // No frame has run since the build, so a full build destroys at once, unlike the rebuild of
    // neighbours, whose old blocks last until the frame is over.
    EXPECT_FALSE(preview) << "destroyed at once";
    EXPECT_TRUE(other);
    engine::Ref<GameObject> built = grid->GetBlockAt(0, 0);
    grid->RebuildFromMatrix(false);
    EXPECT_EQ(grid->GetBlockAt(0, 0), built.get()) << "a valid grid is not rebuilt without force";
    grid->RebuildFromMatrix(true);
    EXPECT_FALSE(built) << "forced, it builds afresh";
    EXPECT_NE(grid->GetBlockAt(0, 0), nullptr);
}

TEST_F(GridPlatformTest, EveryNeighbourMaskHasItsShapeAndBackVariant) {
    GridPlatformBlocks* a = MakeSet("");
    struct Case {
        bool top, bottom, left, right;
        const char* shape;
        const char* back;
    };
    // All sixteen combinations of four neighbours. A side without a neighbour is an outer edge:
    // open above and to the left gives topLeft. Open on both left and right gives the vertical
    // shapes, and open above and below the horizontal ones.
    const Case cases[] = {
        {false, false, false, false, "single", "singleBack"},
        {false, false, false, true, "topLeftHorizontal", "topLeftHorizontalBack"},
        {false, false, true, false, "topRightHorizontal", "topRightHorizontalBack"},
        {false, false, true, true, "topCenterHorizontal", "topCenterHorizontalBack"},
        {false, true, false, false, "topVertical", "topVerticalBack"},
        {false, true, false, true, "topLeft", "topLeftBack"},
        {false, true, true, false, "topRight", "topRightBack"},
        {false, true, true, true, "topCenter", "topCenterBack"},
        {true, false, false, false, "bottomVertical", "bottomVerticalBack"},
        {true, false, false, true, "bottomLeft", "bottomLeftBack"},
        {true, false, true, false, "bottomRight", "bottomRightBack"},
        {true, false, true, true, "bottomCenter", "bottomCenterBack"},
        {true, true, false, false, "middleVertical", "middleVerticalBack"},
        {true, true, false, true, "middleLeft", "middleLeftBack"},
        {true, true, true, false, "middleRight", "middleRightBack"},
        {true, true, true, true, "middleCenter", nullptr},
    };
    // Turns a missing block into a word, so an unexpected null fails the comparison and does not
    // crash the test.
    auto name = [](const GameObject* go) { return go ? go->name() : std::string("none"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // The call takes top, left, right, bottom, while the table lists top, bottom, left, right.
        // All are bools, so a mixed-up order would still compile.
        EXPECT_EQ(name(a->GetBlockByMask(c.top, c.left, c.right, c.bottom, false, false, 0)), c.shape);
        EXPECT_EQ(name(a->GetBlockByMask(c.top, c.left, c.right, c.bottom, true, false, 0)),
                  c.back ? c.back : "none");
        // A locked cell behind another gets no block whatever its neighbours are, even where a
        // back variant exists.
        EXPECT_EQ(a->GetBlockByMask(c.top, c.left, c.right, c.bottom, true, true, 0), nullptr) << "locked";
    }
}

}  // namespace
