/*
 * Recolours the star images in list order and returns the window itself for chaining.
 */
#include "game/progression/screens/win/WinStarsScreen.h"

#include "engine/ui/Image.h"

REFLECT_TYPE(WinStarsScreen);

void WinStarsScreen::Reflect(engine::TypeBuilder<WinStarsScreen>& t) {
    t.Base<UIWindow>()
        .Field("stars", &WinStarsScreen::stars)
        .Field("activeStarColor", &WinStarsScreen::activeStarColor)
        .Field("disabledStarColor", &WinStarsScreen::disabledStarColor);
}

WinStarsScreen* WinStarsScreen::InitSelf(int starsCount) {
    // With three stars and a count of 2, indices 0 and 1 become active and index 2 disabled; a
    // zero or negative count disables the whole row.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetColor(static_cast<int>(i) < starsCount ? activeStarColor : disabledStarColor);
    return this;
}
