/*
 * Runs the countdown as a routine that takes off one second per wait, announcing each new value
 * and finally the end.
 */
#include "game/flow/modes/TimerModeComponent.h"

void TimerModeComponent::SetSecondsToEnd(int seconds) {
    secondsToEnd = seconds;
    Changed.Raise(secondsToEnd);
}

void TimerModeComponent::StartTimer() {
    StopTimer();  // two countdowns would each take a second off
    SetSecondsToEnd(timerInSeconds);
    timerRoutine = StartRoutine(TimerRoutine());
}

void TimerModeComponent::StopTimer() {
    if (timerRoutine) StopRoutine(timerRoutine);
    timerRoutine = {};
}

bool TimerModeComponent::IsRunning() const {
    // The handle stays set after the countdown finishes by itself, so the scheduler has to be
    // asked as well.
    return timerRoutine && engine::RoutineScheduler::Main().IsRunning(timerRoutine);
}

void TimerModeComponent::OnTimerEnd() {
    Ended.Raise();
}

engine::Routine TimerModeComponent::TimerRoutine() {
    // From 2, Changed reports 2, 1 and 0, and Ended follows two seconds after the start; from 0,
    // Ended comes without a wait.
    while (secondsToEnd > 0) {
        co_await engine::WaitForSeconds(1.0f);
        SetSecondsToEnd(secondsToEnd - 1);
    }
    OnTimerEnd();
}

void TimerModeComponent::Reflect(engine::TypeBuilder<TimerModeComponent>& t) {
    t.Base<BaseModeComponent>()
        .Field("timerInSeconds", &TimerModeComponent::timerInSeconds)
        .Method("StartTimer", &TimerModeComponent::StartTimer)
        .Method("StopTimer", &TimerModeComponent::StopTimer)
        .Method("SetSecondsToEnd", &TimerModeComponent::SetSecondsToEnd);
}

REFLECT_TYPE(TimerModeComponent);
