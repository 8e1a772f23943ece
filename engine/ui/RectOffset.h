/*
 * Holds four whole-number edge widths, zero by default, and sums them per axis; equality looks at
 * all four sides, so left 10, right 0 differs from left 0, right 10 although both add up to 10.
 */
#pragma once
// RectOffset: padding inside a rect, in canvas units.
#include "engine/core/Reflection.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    static void Reflect(TypeBuilder<RectOffset>& t) {
        t.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

inline bool operator==(const RectOffset& a, const RectOffset& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace engine
