/*
 * A press starts a routine that waits and then raises the event; lift and exit both go through
 * Reset, which stops the routine before it gets there.
 */
#include "game/ui/controls/HoldTimeEventTrigger.h"

// Stops the component's routines as a whole, so a routine added for another purpose would end with
// a release too.
void HoldTimeEventTrigger::Reset() { StopAllRoutines(); }

// A second press while one is held starts a timer of its own.
void HoldTimeEventTrigger::OnPointerDown(engine::PointerEventData&) { StartRoutine(HoldRoutine()); }

void HoldTimeEventTrigger::OnPointerUp(engine::PointerEventData&) { Reset(); }

void HoldTimeEventTrigger::OnPointerExit(engine::PointerEventData&) { Reset(); }

engine::Routine HoldTimeEventTrigger::HoldRoutine() {
    // Real time, so the hold also counts while the game is paused.
    co_await engine::WaitForSecondsRealtime(holdTimer);
    TimerEnded.Raise();
}

void HoldTimeEventTrigger::Reflect(engine::TypeBuilder<HoldTimeEventTrigger>& t) {
    t.Base<engine::Behaviour>().Field("holdTimer", &HoldTimeEventTrigger::holdTimer).Method("Reset",
                                                                                          &HoldTimeEventTrigger::Reset);
}

REFLECT_TYPE(HoldTimeEventTrigger);
