#pragma once
// A cell of a grid or a grid's size: column x from the left, row y from the bottom.
#include "engine/core/Reflection.h"

struct GridIndex {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridIndex&, const GridIndex&) = default;

    static void Reflect(engine::TypeBuilder<GridIndex>& t);
};
