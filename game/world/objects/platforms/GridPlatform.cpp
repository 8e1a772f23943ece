/*
 * Turns the cell matrix into block objects and answers questions about cells and world positions.
 * A full build checks the data, clears the old blocks, makes each cell through RebuildCell and
 * then strips inner colliders; a local rebuild replaces only the cells around a changed one. The
 * matrix is the source of truth for solidity, while blocksObjects maps the same index, i + j *
 * size.x, to the object made for it. Cell reads go through ValueAt, which treats anything outside
 * the grid as empty.
 */
#include "game/world/objects/platforms/GridPlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "game/world/objects/platforms/GridPlatformBlocks.h"

using engine::Vector3;

namespace {

// The block sets seed the shared stream so a block's own random choices repeat from build to
// build; the stream the rest of the game draws from is put back afterwards.
class RandomStateKeeper {
public:
    RandomStateKeeper() : saved_(engine::Random::state()) {}
    // Restoring in the destructor covers early returns too, such as a cell that turns out to have
    // no template.
    ~RandomStateKeeper() { engine::Random::SetState(saved_); }
    // A copy would put the saved state back a second time, at some later moment.
    RandomStateKeeper(const RandomStateKeeper&) = delete;
    RandomStateKeeper& operator=(const RandomStateKeeper&) = delete;

private:
    engine::RandomState saved_;
};

}  // namespace

void GridPlatform::Start() {
    RebuildFromMatrix(false);
}

// ---- building ----

void GridPlatform::RebuildFromMatrix(bool force) {
    if (!force && isValid) return;
    // The check comes before the old blocks are destroyed, so bad data leaves them standing and
    // isValid unchanged.
    if (!CheckData()) return;
    DestroyBlocks();
    // Cells are built unforced because DestroyBlocks has just emptied the map; there is no old
    // block to replace.
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) RebuildCell(i, j, false, nullptr);
    if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
    // Must follow the whole build, since it looks the finished blocks up in the map.
    if (optimizeCollidersOnRebuild) StripInnerColliders();
    isValid = true;
}

void GridPlatform::RebuildCellNeighbours(int x, int y, const BeforeDestroy& beforeDestroy) {
    if (!CheckData()) return;
    // A changed cell alters the shape its neighbours need, so they are remade with it. The bounds
    // are cut to the grid: around (0, 0) in a 4 x 4 grid only the four cells (0..1, 0..1) are
    // rebuilt.
    for (int i = std::max(x - 1, 0); i <= std::min(x + 1, size.x - 1); ++i)
        for (int j = std::max(y - 1, 0); j <= std::min(y + 1, size.y - 1); ++j)
            RebuildCell(i, j, true, beforeDestroy ? &beforeDestroy : nullptr);
}

// Makes the object of one cell; with force it first removes the present one. Callers must have
// passed CheckData, because the choice of block set relies on blocks not being empty for a solid
// cell.
void GridPlatform::RebuildCell(int i, int j, bool force, const BeforeDestroy* beforeDestroy) {
    const int key = i + j * size.x;
    if (force) {
        auto found = blocksObjects.find(key);
        if (found != blocksObjects.end()) {
            engine::GameObject* block = found->second.get();
            // The callback runs while the map still holds the block, so GetBlockAt finds it there.
            if (block && beforeDestroy) (*beforeDestroy)(block, key);
            blocksObjects.erase(found);
            if (block) engine::Destroy(block);
        }
    }
    const uint8_t value = ValueAt(i, j);
    // An emptied cell ends here, after its old block has gone.
    if (value == 0) return;
    const bool top = HasNeighbour(i, j + 1, value);
    const bool bottom = HasNeighbour(i, j - 1, value);
    const bool left = HasNeighbour(i - 1, j, value);
    const bool right = HasNeighbour(i + 1, j, value);
    const Vector3 centre = IndexToWorldPos(i, j);
    GridPlatform* front = frontalGrid.get();
    const bool covered = front && front->HaveBlockAt(centre);
    // Uses IsSolid rather than HasNeighbour: a covered cell closed in on four sides is hidden
    // whatever the neighbours' values, even with isolateDifferentBlocks on.
    const bool locked =
        covered && IsSolid(i, j + 1) && IsSolid(i, j - 1) && IsSolid(i - 1, j) && IsSolid(i + 1, j);
    // Values beyond the last set share it: with 3 sets, value 5 gives min(2, 4) = 2, and value 1
    // gives set 0.
    const size_t set = std::min<size_t>(blocks.size() - 1, static_cast<size_t>(value - 1));
    const GridPlatformBlocks* blockSet = blocks[set].get();
    if (!blockSet) return;

    // Has to live until after Instantiate: GetBlockByMask seeds the stream and the block's
    // creation may draw from it.
    RandomStateKeeper keeper;
    // The seed depends on the cell's diagonal: with seed 10, cells (2, 3) and (3, 2) both get 15.
    engine::GameObject* original =
        blockSet->GetBlockByMask(top, left, right, bottom, covered, locked, i + j + seed);
    if (!original) return;
    engine::GameObject* block = engine::Instantiate(original, transform());
    // The centre is a world position, so it is set after parenting rather than passed on as a
    // local offset.
    block->transform()->SetPosition(centre);
    blocksObjects[key] = block;
}

// Removes the collider, not the block, where all four neighbours are solid. Border cells are left
// out because one side of them is always open: a 4 x 3 grid visits only i = 1..2 at j = 1.
void GridPlatform::StripInnerColliders() {
    for (int i = 1; i <= size.x - 2; ++i) {
        for (int j = 1; j <= size.y - 2; ++j) {
            if (!IsSolid(i, j + 1) || !IsSolid(i, j - 1) || !IsSolid(i - 1, j) || !IsSolid(i + 1, j))
                continue;
            if (engine::GameObject* block = GetBlockAt(i, j))
                if (auto* collider = block->GetComponent<engine::Collider>()) engine::Destroy(collider);
        }
    }
}

void GridPlatform::DestroyBlocks() {
    // Collected first, because destroying a child at once changes the list being walked. Going by
    // tag also catches blocks that the map does not hold.
    std::vector<engine::GameObject*> tagged;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->CompareTag(GRID_TAG)) tagged.push_back(child->gameObject());
    for (engine::GameObject* block : tagged) engine::DestroyImmediate(block);
    blocksObjects.clear();
}

bool GridPlatform::CheckData() const {
    const std::string& name = gameObject()->name();
    // Has to come before the casts below, which would turn a negative size into a huge count. A
    // zero size passes and builds nothing.
    if (size.x < 0 || size.y < 0) {
        engine::Log::Error(
            engine::Format("Grid platform {0}: size {1} x {2} is negative", name, size.x, size.y));
        return false;
    }
    const size_t cells = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    if (matrix.size() < cells) {
        engine::Log::Error(
            engine::Format("Grid platform {0}: matrix holds {1} cells, its size {2} x {3} needs {4}", name,
                           matrix.size(), size.x, size.y, cells));
        return false;
    }
    // Looks only at the cells within the size; a longer matrix is allowed and its tail ignored. An
    // entirely empty grid needs no block sets.
    if (blocks.empty() && std::any_of(matrix.begin(), matrix.begin() + static_cast<long>(cells),
                                      [](uint8_t v) { return v != 0; })) {
        engine::Log::Error(engine::Format("Grid platform {0}: no block sets for its solid cells", name));
        return false;
    }
    return true;
}

// ---- cells ----

void GridPlatform::SetCell(int i, int j, uint8_t value, bool rebuild) {
    if (!IsValidIndeces(i, j)) return;
    const size_t cells = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    // Grows a short matrix with empty cells, so the write below stays in bounds and existing
    // values keep their index.
    if (matrix.size() < cells) matrix.resize(cells, 0);
    matrix[static_cast<size_t>(i + j * size.x)] = value;
    if (rebuild) RebuildCellNeighbours(i, j);
}

GridIndex GridPlatform::WordlPosToIndex(Vector3 worldPos, bool considerZ, bool clamp) const {
    // The transform's position is the lower left corner of cell (0, 0). With origin x 2 and
    // cellSize 1, a point at x 5.5 falls in column 3.
    const Vector3 origin = transform()->position();
    // The tolerance is so small that the depths must practically be equal. Returning here also
    // keeps (-1, -1) from being clamped into the grid.
    if (considerZ && std::fabs(worldPos.z - origin.z) > std::numeric_limits<float>::denorm_min())
        return {-1, -1};
    GridIndex index{static_cast<int>((worldPos.x - origin.x) / cellSize),
                    static_cast<int>((worldPos.y - origin.y) / cellSize)};
    if (clamp) {
        // The inner max keeps the upper bound from dropping below 0 for an empty grid, which
        // std::clamp does not allow.
        index.x = std::clamp(index.x, 0, std::max(size.x - 1, 0));
        index.y = std::clamp(index.y, 0, std::max(size.y - 1, 0));
    }
    return index;
}

bool GridPlatform::HaveBlockAt(Vector3 worldPos) const {
    // Depth is ignored because RebuildCell asks the grid in front about a centre taken from this
    // grid's own plane.
    const GridIndex index = WordlPosToIndex(worldPos, false, false);
    return HaveBlockAt(index.x, index.y);
}

bool GridPlatform::HaveBlockAt(int i, int j) const {
    return ValueAt(i, j) != 0;
}

// The half cell leads to the centre: with cellSize 2, cell (1, 0) lies at the origin plus (3, 1,
// 0). Only the position of the transform is used, not its rotation or scale.
Vector3 GridPlatform::IndexToWorldPos(int i, int j) const {
    return transform()->position() + Vector3(cellSize * (static_cast<float>(i) + 0.5f),
                                             cellSize * (static_cast<float>(j) + 0.5f), 0.0f);
}

bool GridPlatform::IsCentral() const {
    return std::fabs(transform()->position().z) < cellSize;
}

// Null can also mean a solid cell for which no block was made, such as a locked one; use
// HaveBlockAt to ask about solidity.
engine::GameObject* GridPlatform::GetBlockAt(int i, int j) const {
    if (!IsValidIndeces(i, j)) return nullptr;
    auto found = blocksObjects.find(i + j * size.x);
    return found == blocksObjects.end() ? nullptr : found->second.get();
}

bool GridPlatform::IsValidIndeces(int i, int j) const {
    return i >= 0 && i < size.x && j >= 0 && j < size.y;
}

// Reading 0 outside the grid or past a short matrix lets the neighbour tests run at the borders
// without checks of their own.
uint8_t GridPlatform::ValueAt(int i, int j) const {
    if (!IsValidIndeces(i, j)) return 0;
    const size_t key = static_cast<size_t>(i + j * size.x);
    return key < matrix.size() ? matrix[key] : 0;
}

bool GridPlatform::IsSolid(int i, int j) const {
    return ValueAt(i, j) != 0;
}

bool GridPlatform::HasNeighbour(int i, int j, uint8_t value) const {
    const uint8_t other = ValueAt(i, j);
    return isolateDifferentBlocks ? other == value : other != 0;
}

// isValid and blocksObjects are not registered: they describe blocks made at run time, and a new
// component starts invalid so that Start builds it.
void GridPlatform::Reflect(engine::TypeBuilder<GridPlatform>& t) {
    t.Base<engine::Behaviour>()
        .Field("blocks", &GridPlatform::blocks)
        .Field("size", &GridPlatform::size)
        .Field("cellSize", &GridPlatform::cellSize)
        .Field("isolateDifferentBlocks", &GridPlatform::isolateDifferentBlocks)
        .Field("frontalGrid", &GridPlatform::frontalGrid)
        .Field("optimizeCollidersOnRebuild", &GridPlatform::optimizeCollidersOnRebuild)
        .Field("seed", &GridPlatform::seed)
        .Field("matrix", &GridPlatform::matrix)
        .Field("validatedSize", &GridPlatform::validatedSize);
}

REFLECT_TYPE(GridPlatform);
