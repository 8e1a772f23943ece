#pragma once
// A bare score.
#include "game/ui/windows/UIWindow.h"

namespace engine {
class Text;
}

class WinScoreScreen : public UIWindow {
public:
    engine::Ref<engine::Text> scoreLabel;  // set in the editor

    // Opens and shows the score in decimal.
    void Show(int score);

    static void Reflect(engine::TypeBuilder<WinScoreScreen>& t);
};
