#include "engine/runtime/Player.h"

#include <algorithm>

#include "engine/runtime/Application.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/MainThreadDispatcher.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

std::string Application::persistentDataPath() { return DataFolder::Get().string(); }

Player& Player::Get() {
    static Player player;
    return player;
}

void Player::Step(float realDelta) {
    auto& world = World::Get();
    // 1. Time and input.
    Time::unscaledDeltaTime = realDelta;
    Time::unscaledTime += realDelta;
    Time::realtimeSinceStartup += realDelta;
    Time::deltaTime = std::min(realDelta, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    ++Time::frameCount;
    RunPhase(FramePhase::Input);
    // 2. Fixed steps.
    FixedSteps();
    // 3. Start, then Update.
    world.RunStart();
    world.RunUpdate();
    // 4. Routines of the frame.
    RoutineScheduler::Main().RunFrame();
    // 5. Animation.
    RunPhase(FramePhase::Animation);
    // 6. LateUpdate.
    world.RunLateUpdate();
    // 7. Scene loading and callbacks from other threads.
    RunPhase(FramePhase::SceneLoading);
    MainThreadDispatcher::RunPending();
    // 8. Rendering, end of frame, removal of destroyed objects.
    RunPhase(FramePhase::Render);
    RoutineScheduler::Main().RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    world.ProcessDestroyQueue();
    Settings::SaveIfDirty();
}

void Player::FixedSteps() {
    auto& world = World::Get();
    accumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // Guard against a zero or negative step from data.
    const float step = std::max(Time::fixedDeltaTime, 1e-4f);
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        Time::fixedTime += step;
        Time::deltaTime = step;
        Time::inFixedTimeStep = true;
        world.RunFixedUpdate();
        RunPhase(FramePhase::Physics);
        RoutineScheduler::Main().RunFixedStep();
        Time::inFixedTimeStep = false;
    }
    Time::deltaTime = frameDelta;
}

void Player::RunFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

bool Player::RunUntil(const std::function<bool()>& done, int maxFrames, float delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(delta);
    }
    return done();
}

void Player::RunSeconds(float seconds, float delta) {
    int frames = static_cast<int>(seconds / delta + 0.5f);
    RunFrames(frames, delta);
}

Player::SystemId Player::AddSystem(FramePhase phase, std::function<void()> system, int order) {
    SystemId id = nextId_++;
    System s{id, phase, order, std::move(system)};
    auto it = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems_.insert(it, std::move(s));
    return id;
}

void Player::RemoveSystem(SystemId id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const System& s) { return s.id == id; }),
                   systems_.end());
}

void Player::RunPhase(FramePhase phase) {
    // Systems may be added while one runs; index walk keeps that safe.
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase == phase) systems_[i].run();
    }
}

void Player::SetFocus(bool hasFocus) {
    if (Application::isFocused == hasFocus) return;
    Application::isFocused = hasFocus;
    World::Get().BroadcastApplicationFocus(hasFocus);
}

void Player::SetPaused(bool paused) {
    if (Application::isPaused == paused) return;
    Application::isPaused = paused;
    World::Get().BroadcastApplicationPause(paused);
}

void Player::Quit() {
    World::Get().BroadcastApplicationQuit();
    Settings::Save();
    Application::quitRequested = true;
}

void Player::Reset() {
    accumulator_ = 0;
    Time::Reset();
}

}  // namespace engine
