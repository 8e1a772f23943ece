/*
 * Chooses the template for one cell of a grid platform. The four neighbour flags become a number
 * from 0 to 15 that picks a row of a table, and the front flag picks the normal or back column.
 * The caller gets the template itself, not an instance, and must be ready for null.
 */
#include "game/world/objects/platforms/GridPlatformBlocks.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"

engine::GameObject* GridPlatformBlocks::GetBlockByMask(bool top, bool left, bool right, bool bottom,
                                                       bool front, bool locked, int seed) const {
    // Seeding comes before the locked test, so the shared stream is changed even when no template
    // is returned; a caller that needs the old state must save it before the call. A negative seed
    // wraps to a large unsigned value, which still repeats.
    engine::Random::InitState(static_cast<uint32_t>(seed));
    if (locked) return nullptr;
    // Indexed by top, bottom, left, right as bits 3..0: {normal, front}.
    const Template* const shapes[16][2] = {
        {&single, &singleBack},
        {&topLeftHorizontal, &topLeftHorizontalBack},
        {&topRightHorizontal, &topRightHorizontalBack},
        {&topCenterHorizontal, &topCenterHorizontalBack},
        {&topVertical, &topVerticalBack},
        {&topLeft, &topLeftBack},
        {&topRight, &topRightBack},
        {&topCenter, &topCenterBack},
        {&bottomVertical, &bottomVerticalBack},
        {&bottomLeft, &bottomLeftBack},
        {&bottomRight, &bottomRightBack},
        {&bottomCenter, &bottomCenterBack},
        {&middleVertical, &middleVerticalBack},
        {&middleLeft, &middleLeftBack},
        {&middleRight, &middleRightBack},
        {&middleCenter, nullptr},
    };
    // A present neighbour sets its bit. A cell with neighbours only below and to the right gives 4
    // + 1 = 5, the topLeft row, as its top and left sides are open; with front set it becomes
    // topLeftBack. The bit weights and the row order must change together.
    const int mask = (top ? 8 : 0) | (bottom ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0);
    const Template* shape = shapes[mask][front ? 1 : 0];
    // Null has two sources: the empty back slot of row 15, and a slot whose template was not
    // assigned. GridPlatform does not reach the first, because a covered cell with all four
    // neighbours is already locked.
    return shape ? shape->get() : nullptr;
}

// middleCenter has no back field here, in line with the null in its table row.
void GridPlatformBlocks::Reflect(engine::TypeBuilder<GridPlatformBlocks>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("single", &GridPlatformBlocks::single)
        .Field("singleBack", &GridPlatformBlocks::singleBack)
        .Field("topLeft", &GridPlatformBlocks::topLeft)
        .Field("topCenter", &GridPlatformBlocks::topCenter)
        .Field("topRight", &GridPlatformBlocks::topRight)
        .Field("middleLeft", &GridPlatformBlocks::middleLeft)
        .Field("middleCenter", &GridPlatformBlocks::middleCenter)
        .Field("middleRight", &GridPlatformBlocks::middleRight)
        .Field("bottomLeft", &GridPlatformBlocks::bottomLeft)
        .Field("bottomCenter", &GridPlatformBlocks::bottomCenter)
        .Field("bottomRight", &GridPlatformBlocks::bottomRight)
        .Field("topLeftBack", &GridPlatformBlocks::topLeftBack)
        .Field("topCenterBack", &GridPlatformBlocks::topCenterBack)
        .Field("topRightBack", &GridPlatformBlocks::topRightBack)
        .Field("middleLeftBack", &GridPlatformBlocks::middleLeftBack)
        .Field("middleRightBack", &GridPlatformBlocks::middleRightBack)
        .Field("bottomLeftBack", &GridPlatformBlocks::bottomLeftBack)
        .Field("bottomCenterBack", &GridPlatformBlocks::bottomCenterBack)
        .Field("bottomRightBack", &GridPlatformBlocks::bottomRightBack)
        .Field("topVertical", &GridPlatformBlocks::topVertical)
        .Field("middleVertical", &GridPlatformBlocks::middleVertical)
        .Field("bottomVertical", &GridPlatformBlocks::bottomVertical)
        .Field("topVerticalBack", &GridPlatformBlocks::topVerticalBack)
        .Field("middleVerticalBack", &GridPlatformBlocks::middleVerticalBack)
        .Field("bottomVerticalBack", &GridPlatformBlocks::bottomVerticalBack)
        .Field("topLeftHorizontal", &GridPlatformBlocks::topLeftHorizontal)
        .Field("topCenterHorizontal", &GridPlatformBlocks::topCenterHorizontal)
        .Field("topRightHorizontal", &GridPlatformBlocks::topRightHorizontal)
        .Field("topLeftHorizontalBack", &GridPlatformBlocks::topLeftHorizontalBack)
        .Field("topCenterHorizontalBack", &GridPlatformBlocks::topCenterHorizontalBack)
        .Field("topRightHorizontalBack", &GridPlatformBlocks::topRightHorizontalBack);
}

REFLECT_TYPE(GridPlatformBlocks);
