#pragma once
// The level's progress as a bar in a window, stepping towards each new progress on
// game time (it stands still while the game is paused).
#include "engine/runtime/Routine.h"
#include "engine/ui/Slider.h"
#include "game/ui/windows/UIWindow.h"

class LevelProgressBar : public UIWindow {
public:
    static constexpr float MAX_LAG_VALUE = 0.05f;  // the most time one frame advances

    engine::Ref<engine::Slider> slider;
    float animationSpeed = 1.0f;  // progress per second of game time; 0 or less jumps at once
    float value = 0.0f;           // the last target

    // Animates towards progress; a hidden bar takes it at once.
    void UpdateProgress(float progress);
    // Stops the animation and shows progress at once, leaving value as it was.
    void ForceUpdateProgress(float progress);

    static void Reflect(engine::TypeBuilder<LevelProgressBar>& t);

private:
    engine::Routine Animate();

    engine::RoutineHandle routine;
};
