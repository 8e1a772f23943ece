/*
 * Runs two routines in turn: a countdown that ticks once a second, then a per-frame rise of the
 * lava object. Awake ties them to the level on the same game object, if there is one, and the
 * public methods can drive them as well. The isMoving flag is the shared switch: StartMove and
 * StopMove only set the direction of the speed change, and MoveRoutine works out the speed and
 * moves the object.
 */
#include "game/flow/modes/RisingLavaModeComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/flow/level/BaseGameLevel.h"

void RisingLavaModeComponent::Awake() {
    if (auto* level = gameObject()->GetComponent<BaseGameLevel>()) {
        level->Started.Subscribe(this, &RisingLavaModeComponent::HandleLevelStarted);
        level->Finished.Subscribe(this, &RisingLavaModeComponent::HandleLevelFinished);
    }
}

void RisingLavaModeComponent::StartTimer() {
    if (IsRunning(timerRoutine)) return;  // two countdowns would each take a second off
    timerRoutine = StartRoutine(TimerRoutine());
}

void RisingLavaModeComponent::StartMove() {
    if (isMoving) return;
    if (!lavaTransform) {
        engine::Log::Error("[RisingLavaModeComponent] no lava object to raise on " + gameObject()->name());
        return;
    }
    // Set before the routine starts, because MoveRoutine ends at once when it finds the flag
    // false. A MoveStarted listener that calls StopMove therefore cancels the rise before it
    // begins.
    isMoving = true;
    MoveStarted.Raise();
    // A rise still slowing down picks up again; a second one would add its speed to the first.
    if (!IsRunning(moveRoutine)) moveRoutine = StartRoutine(MoveRoutine());
}

void RisingLavaModeComponent::StopMove() {
    isMoving = false;
}

void RisingLavaModeComponent::HandleLevelStarted(BaseGameLevel* /*level*/) {
    if (startTimerOnLevelStart) StartTimer();
}

void RisingLavaModeComponent::HandleLevelFinished(BaseGameLevel* /*level*/, bool /*won*/) {
    StopMove();
}

bool RisingLavaModeComponent::IsRunning(const engine::RoutineHandle& handle) const {
    return handle && engine::RoutineScheduler::Main().IsRunning(handle);
}

engine::Routine RisingLavaModeComponent::TimerRoutine() {
    // Zero still takes a turn: from the default 5 there are six one-second waits, and TimerChanged
    // reports 4 down to -1 before the move starts. A timer already below zero goes straight to
    // StartMove.
    while (m_timer >= 0) {
        co_await engine::WaitForSeconds(1.0f);
        --m_timer;
        TimerChanged.Raise(m_timer);
    }
    StartMove();
}

engine::Routine RisingLavaModeComponent::MoveRoutine() {
    speed = 0.0f;
    if (!isMoving) co_return;
    do {
        co_await engine::NextFrame();
        // Fetched anew each frame, since the object may be destroyed during the rise. Clearing
        // isMoving on that exit keeps a later StartMove from returning early.
        engine::Transform* lava = lavaTransform.get();
        if (!lava) {
            engine::Log::Error("[RisingLavaModeComponent] the lava object of " + gameObject()->name() +
                               " is gone");
            isMoving = false;
            speed = 0.0f;
            co_return;
        }
        const float dt = engine::Time::deltaTime;
        const float a = isMoving ? acceleration : -acceleration;
        // The same rate serves for speeding up and slowing down. With the defaults and a dt of 0.1
        // the speed goes 0.03, 0.06, 0.09 and then is held at 0.1; after StopMove the loop goes on
        // until it is back at 0.
        speed = std::clamp(speed + a * dt, 0.0f, maxSpeed);
        lava->SetPosition(lava->position() + engine::Vector3::up() * (speed * dt));
    } while (isMoving || speed > 0.0f);
}

void RisingLavaModeComponent::Reflect(engine::TypeBuilder<RisingLavaModeComponent>& t) {
    t.Base<BaseModeComponent>()
        .Field("startTimerOnLevelStart", &RisingLavaModeComponent::startTimerOnLevelStart)
        .Field("m_timer", &RisingLavaModeComponent::m_timer)
        .Field("maxSpeed", &RisingLavaModeComponent::maxSpeed)
        .Field("acceleration", &RisingLavaModeComponent::acceleration)
        .Field("lavaTransform", &RisingLavaModeComponent::lavaTransform)
        .Method("StartTimer", &RisingLavaModeComponent::StartTimer)
        .Method("StartMove", &RisingLavaModeComponent::StartMove)
        .Method("StopMove", &RisingLavaModeComponent::StopMove);
}

REFLECT_TYPE(RisingLavaModeComponent);
