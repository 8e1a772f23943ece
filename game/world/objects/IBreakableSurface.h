#pragma once
// What the knife asks of a breakable pane before it handles a contact with it: a pane breaks
// under the knife and takes the contact itself, unless it is a whole pane hit too weakly.
class IBreakableSurface {
public:
    virtual ~IBreakableSurface() = default;
    // 0 for a whole pane, one more for each break that made the piece.
    virtual int Generation() const = 0;
    // The contact impulse a whole pane withstands.
    virtual float MinImpactToBreak() const = 0;
};
