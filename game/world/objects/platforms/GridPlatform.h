#pragma once
// Terrain of square blocks: a byte matrix says which cells are solid and which block set each
// uses; one block object is made per solid cell, shaped by its four neighbours (and its back
// variant where a grid in front covers it). Inner blocks lose their colliders.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/platforms/GridIndex.h"

namespace engine {
class GameObject;
}
class GridPlatformBlocks;

class GridPlatform : public engine::Behaviour {
public:
    static constexpr std::string_view GRID_TAG = "Grid";
    // Hears each block object and its cell index just before a local rebuild destroys it.
    using BeforeDestroy = std::function<void(engine::GameObject*, int)>;

    std::vector<engine::Ref<GridPlatformBlocks>> blocks;  // matrix value v uses set min(v - 1, count - 1)
    GridIndex size;                                       // columns, rows
    float cellSize = 1.0f;
    bool isolateDifferentBlocks = true;  // a neighbour counts only with the same value
    engine::Ref<GridPlatform> frontalGrid;
    bool optimizeCollidersOnRebuild = true;
    int seed = 0;
    std::vector<uint8_t> matrix;  // index i + j * size.x; 0 empty
    GridIndex validatedSize;

    // Full build; nothing when already valid and not forced. A matrix shorter than the size or
    // no block sets is logged as an error naming the object, and nothing is built.
    void RebuildFromMatrix(bool force);
    // Rebuilds, forced, the 3 x 3 cells around (x, y) that lie in the grid.
    void RebuildCellNeighbours(int x, int y, const BeforeDestroy& beforeDestroy = nullptr);
    void SetCell(int i, int j, uint8_t value, bool rebuild);
    // (-1, -1) with considerZ for a point off the grid's depth.
    GridIndex WordlPosToIndex(engine::Vector3 worldPos, bool considerZ, bool clamp) const;
    bool HaveBlockAt(engine::Vector3 worldPos) const;
    bool HaveBlockAt(int i, int j) const;
    engine::Vector3 IndexToWorldPos(int i, int j) const;
    // The grid lies in the knife's plane.
    bool IsCentral() const;
    engine::GameObject* GetBlockAt(int i, int j) const;
    bool IsValidIndeces(int i, int j) const;
    // Destroys at once every direct child tagged "Grid".
    void DestroyBlocks();

    bool IsValid() const { return isValid; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<GridPlatform>& t);

private:
    void RebuildCell(int i, int j, bool force, const BeforeDestroy* beforeDestroy);
    bool HasNeighbour(int i, int j, uint8_t value) const;
    bool IsSolid(int i, int j) const;
    uint8_t ValueAt(int i, int j) const;
    bool CheckData() const;
    void StripInnerColliders();

    bool isValid = false;
    std::map<int, engine::Ref<engine::GameObject>> blocksObjects;
};
