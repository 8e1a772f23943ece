/*
 * Turns the safe area from pixels into anchors, which are fractions of the screen, and then tells
 * listeners such as SafeAreaCompensator. The ignore flags widen the area before the division; the
 * restrictions bound the result after it.
 */
#include "game/ui/screen/SafeAreaFitter.h"

#include <algorithm>

#include "engine/render/Screen.h"

REFLECT_TYPE(SafeAreaFitter);

void SafeAreaFitter::Reflect(engine::TypeBuilder<SafeAreaFitter>& t) {
    t.Base<SafeAreaBaseBehaviour>()
        .Field("ignoreBottom", &SafeAreaFitter::ignoreBottom)
        .Field("ignoreSides", &SafeAreaFitter::ignoreSides)
        .Field("minAnchorRestriction", &SafeAreaFitter::minAnchorRestriction)
        .Field("maxAnchorRestriction", &SafeAreaFitter::maxAnchorRestriction);
}

void SafeAreaFitter::Refresh() {
    engine::RectTransform* own = rect();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    engine::Rect area = GetSafeArea();
    // Fitting to nothing would fold the whole interface into a line: keep the last fit.
    if (!own || screenWidth <= 0.0f || screenHeight <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return;
    // Adding y to the height keeps the top edge in place: y 100 with height 1800 becomes y 0 with
    // height 1900.
    if (ignoreBottom) area = engine::Rect(area.x, 0.0f, area.width, area.height + area.y);
    if (ignoreSides) area = engine::Rect(0.0f, area.y, screenWidth, area.height);
    // With the default restrictions, a 2000 pixel high screen and an area from 100 to 1900, the
    // vertical anchors are min(0.05, 1) = 0.05 and max(0.95, 0) = 0.95.
    const engine::Vector2 lowerLeft{std::min(area.x / screenWidth, minAnchorRestriction.x),
                                    std::min(area.y / screenHeight, minAnchorRestriction.y)};
    const engine::Vector2 upperRight{std::max((area.x + area.width) / screenWidth, maxAnchorRestriction.x),
                                     std::max((area.y + area.height) / screenHeight, maxAnchorRestriction.y)};
    own->SetAnchors(lowerLeft, upperRight);
    Refreshed.Raise();
}
