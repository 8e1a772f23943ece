#pragma once
// One block set of a grid platform: a template per neighbour shape, each optional, with back
// variants for cells that another grid covers in front.
#include "engine/core/Object.h"
#include "engine/runtime/ScriptableObject.h"

namespace engine {
class GameObject;
}

class GridPlatformBlocks : public engine::ScriptableObject {
public:
    using Template = engine::Ref<engine::GameObject>;
    Template single, singleBack;
    Template topLeft, topCenter, topRight;
    Template middleLeft, middleCenter, middleRight;
    Template bottomLeft, bottomCenter, bottomRight;
    Template topLeftBack, topCenterBack, topRightBack;
    Template middleLeftBack, middleRightBack;
    Template bottomLeftBack, bottomCenterBack, bottomRightBack;
    Template topVertical, middleVertical, bottomVertical;
    Template topVerticalBack, middleVerticalBack, bottomVerticalBack;
    Template topLeftHorizontal, topCenterHorizontal, topRightHorizontal;
    Template topLeftHorizontalBack, topCenterHorizontalBack, topRightHorizontalBack;

    // The template of a cell whose neighbours are present as flagged (front: another grid
    // covers it). A locked cell has none. Seeds the global random stream with `seed` first,
    // so the random choices made while the block is created repeat from build to build.
    engine::GameObject* GetBlockByMask(bool top, bool left, bool right, bool bottom, bool front, bool locked,
                                       int seed) const;

    static void Reflect(engine::TypeBuilder<GridPlatformBlocks>& t);
};
