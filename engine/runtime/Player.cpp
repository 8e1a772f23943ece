/*
 * Runs the game frame by frame. Step advances the clocks, then drives World's callbacks, the
 * routine scheduler, the main-thread dispatcher and the registered systems in a fixed sequence.
 * Systems sit in one list sorted by FrameOrder; RunPhase works from a snapshot of one phase's
 * entries, so systems may be added or removed while it runs.
 */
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
    // The cap applies to scaled time alone. With a maximum of 0.1 and timeScale 1, a frame of 0.5
    // s adds 0.1 to time but 0.5 to unscaledTime, which also limits the fixed steps after a long
    // frame.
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
    // Runs after rendering and the end-of-frame work, so queued objects still exist during both.
    world.ProcessDestroyQueue();
    Settings::SaveIfDirty();
}

// Spends the frame's scaled time in equal steps and carries the rest over: with a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01.
void Player::FixedSteps() {
    auto& world = World::Get();
    accumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // Guard against a zero or negative step from data.
    const float step = std::max(Time::fixedDeltaTime, 1e-4f);
    // The tolerance absorbs rounding: 0.01999995 still counts as a step of 0.02, and the tiny
    // negative remainder is made up by the next frame.
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        Time::fixedTime += step;
        // Code in the fixed step reads the step length from deltaTime; the frame's own value is
        // put back after the loop for Update.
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

// The condition is tested before each frame and once after the last, so even maxFrames 0 tests it
// once.
bool Player::RunUntil(const std::function<bool()>& done, int maxFrames, float delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(delta);
    }
    return done();
}

void Player::RunSeconds(float seconds, float delta) {
    // Rounds to the nearest whole frame: 1 s at 0.3 gives 3.83, cut to 3 frames.
    int frames = static_cast<int>(seconds / delta + 0.5f);
    RunFrames(frames, delta);
}

Player::SystemId Player::AddSystem(FrameOrder order, std::function<void()> system) {
    SystemId id = nextId_++;
    // Each system has its own allocation, so the pointers in phaseStack_ stay valid when systems_
    // shifts or grows.
    auto s = std::make_unique<System>(System{id, PhaseOf(order), order, std::move(system)});
    // The order holds the phase, so one comparison sorts by phase and by place in it.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), s,
                               [](const auto& a, const auto& b) { return a->order < b->order; });
    systems_.insert(it, std::move(s));
    return id;
}

void Player::RemoveSystem(SystemId id) {
    auto it = std::find_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s->id == id; });
    if (it == systems_.end()) return;
    if (phasesRunning_ == 0) {
        systems_.erase(it);
        return;
    }
    // It may be the one running, or in the snapshot of a running phase: free it afterwards.
    (*it)->removed = true;
    removedPending_ = true;
}

// Runs of phases can nest, so memory is freed only when the outermost one has ended.
void Player::FreeRemovedSystems() {
    if (!removedPending_ || phasesRunning_ > 0) return;
    std::erase_if(systems_, [](const auto& s) { return s->removed; });
    removedPending_ = false;
}

void Player::RunPhase(FramePhase phase) {
    // Systems added meanwhile wait for the next run of the phase; removed ones stop at once.
    const size_t begin = phaseStack_.size();
    // Nested runs share phaseStack_: each pushes its snapshot above the outer one's and cuts back
    // to its own begin.
    for (const auto& s : systems_)
        if (s->phase == phase && !s->removed) phaseStack_.push_back(s.get());
    const size_t end = phaseStack_.size();
    // A destructor does the cleanup so that it also happens when a system throws. The count drops
    // before FreeRemovedSystems, which would otherwise return at once.
    struct Running {
        Player& player;
        size_t begin;
        ~Running() {
            player.phaseStack_.resize(begin);
            --player.phasesRunning_;
            player.FreeRemovedSystems();
        }
    } running{*this, begin};
    ++phasesRunning_;
    for (size_t i = begin; i < end; ++i) {
        // Read by index because a nested run may reallocate phaseStack_.
        System* s = phaseStack_[i];
        if (!s->removed) s->run();
    }
}

void Player::SetFocus(bool hasFocus) {
    if (Application::isFocused == hasFocus) return;
    // Set before the broadcast, so handlers already read the new state.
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
    // Saved after the broadcast, so settings changed by quit handlers are included.
    Settings::Save();
    Application::quitRequested = true;
}

// Restarts the clocks and drops leftover fixed-step time; registered systems stay.
void Player::Reset() {
    accumulator_ = 0;
    Time::Reset();
}

}  // namespace engine
