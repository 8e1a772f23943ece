#pragma once
// A lava level: a countdown from the level's start, then the lava object rises, speeding up
// to a top speed, until the level finishes. What the lava does to the knife is its own.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/flow/modes/BaseModeComponent.h"

class BaseGameLevel;

class RisingLavaModeComponent : public BaseModeComponent {
public:
    bool startTimerOnLevelStart = true;
    float maxSpeed = 0.1f;      // world units per second
    float acceleration = 0.3f;  // world units per second per second
    engine::Ref<engine::Transform> lavaTransform;

    engine::Event<int> TimerChanged;  // seconds left
    engine::Event<> MoveStarted;

    int Timer() const { return m_timer; }
    void SetTimer(int seconds) { m_timer = seconds; }  // raises nothing
    bool IsMoving() const { return isMoving; }
    float Speed() const { return speed; }

    // A second call while the countdown runs is ignored.
    void StartTimer();
    // Speeds the lava up; while it is still slowing down the same rise speeds up again.
    void StartMove();
    // The lava slows down to a stop.
    void StopMove();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<RisingLavaModeComponent>& t);

private:
    void HandleLevelStarted(BaseGameLevel* level);
    void HandleLevelFinished(BaseGameLevel* level, bool won);
    bool IsRunning(const engine::RoutineHandle& handle) const;
    engine::Routine TimerRoutine();
    engine::Routine MoveRoutine();

    int m_timer = 5;
    bool isMoving = false;
    float speed = 0.0f;
    engine::RoutineHandle timerRoutine;
    engine::RoutineHandle moveRoutine;
};
