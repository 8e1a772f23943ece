#pragma once
// A countdown in whole seconds of game time (it stands still while the game is paused),
// started and stopped by reactions set in the editor.
#include "engine/core/Event.h"
#include "engine/runtime/Routine.h"
#include "game/flow/modes/BaseModeComponent.h"

class TimerModeComponent : public BaseModeComponent {
public:
    int timerInSeconds = 0;

    engine::Event<> Ended;
    engine::Event<int> Changed;  // seconds left

    int SecondsToEnd() const { return secondsToEnd; }
    // Raises Changed.
    void SetSecondsToEnd(int seconds);

    // From timerInSeconds down to 0, then Ended; a running countdown starts over.
    void StartTimer();
    void StopTimer();
    bool IsRunning() const;

    static void Reflect(engine::TypeBuilder<TimerModeComponent>& t);

protected:
    // Raises Ended.
    virtual void OnTimerEnd();

private:
    engine::Routine TimerRoutine();

    int secondsToEnd = 0;
    engine::RoutineHandle timerRoutine;
};
