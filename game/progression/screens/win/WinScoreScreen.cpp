/*
 * Turns the score into ungrouped digits, so 12500 shows as 12500, and writes them to the label
 * after opening the window.
 */
#include "game/progression/screens/win/WinScoreScreen.h"

#include <string>

#include "engine/ui/Text.h"

REFLECT_TYPE(WinScoreScreen);

void WinScoreScreen::Reflect(engine::TypeBuilder<WinScoreScreen>& t) {
    t.Base<UIWindow>().Field("scoreLabel", &WinScoreScreen::scoreLabel);
}

void WinScoreScreen::Show(int score) {
    Open();
    if (scoreLabel) scoreLabel->SetText(std::to_string(score));
}
