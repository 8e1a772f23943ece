#pragma once
// Sets its element's anchors to the screen's safe area. With the default restrictions the sides
// are never inset (the anchors stay at 0 and 1 across) while the top and bottom follow the area.
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/ui/screen/SafeAreaBaseBehaviour.h"

class SafeAreaFitter : public SafeAreaBaseBehaviour {
public:
    // Raised after every refresh that fitted the anchors.
    engine::Event<> Refreshed;

    bool ignoreBottom = false;  // the area reaches down to the screen's bottom edge
    bool ignoreSides = false;   // the area spans the screen's whole width
    engine::Vector2 minAnchorRestriction{0.0f, 1.0f};  // upper limit of the lower-left anchor
    engine::Vector2 maxAnchorRestriction{1.0f, 0.0f};  // lower limit of the upper-right anchor

    // Fits the anchors and raises Refreshed; an empty safe area (a minimised window) keeps the
    // anchors as they are.
    void Refresh() override;

    static void Reflect(engine::TypeBuilder<SafeAreaFitter>& t);
};
