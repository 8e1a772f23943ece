#pragma once
// A row of stars coloured by how many were earned.
#include <vector>

#include "engine/core/Color.h"
#include "game/ui/windows/UIWindow.h"

namespace engine {
class Image;
}

class WinStarsScreen : public UIWindow {
public:
    // Set in the editor.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color activeStarColor = engine::Color::white();
    engine::Color disabledStarColor = engine::Color::gray();

    // Colours the first starsCount stars as earned; the window is not opened.
    WinStarsScreen* InitSelf(int starsCount);

    static void Reflect(engine::TypeBuilder<WinStarsScreen>& t);
};
