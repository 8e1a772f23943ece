#pragma once
// Player: drives the frame. The desktop app feeds it real time, tests and the
// headless runner fixed simulated time, so every run is deterministic.
//
// Each frame, in this order:
//  1. Time advances (delta capped by maximumDeltaTime, scaled by timeScale); Input systems run.
//  2. Fixed steps while the accumulated game time holds another fixedDeltaTime:
//     FixedUpdate, Physics systems (step and contact callbacks), routines waiting for the fixed step.
//  3. Start of behaviours that have not started, then Update.
//  4. Routines waiting for the next frame, seconds, real seconds or a condition.
//  5. Animation systems (animators and their events).
//  6. LateUpdate.
//  7. Scene-loading systems advance; callbacks posted from other threads run.
//  8. Render systems; routines waiting for the end of the frame; destroyed objects
//     are removed last, so anything destroyed earlier in the frame is still there
//     for the code that expected it within the same frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/FrameOrder.h"

namespace engine {

class Player {
public:
    using SystemId = int;

    static Player& Get();

    // One frame with `realDelta` seconds of real (or simulated) time.
    void Step(float realDelta);
    void RunFrames(int frames, float delta = 1.0f / 60.0f);
    // Runs frames until `done` holds or `maxFrames` have run; true when done.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000, float delta = 1.0f / 60.0f);
    // Simulated seconds of frames.
    void RunSeconds(float seconds, float delta = 1.0f / 60.0f);

    // Engine layers plug their per-frame work in here, at their entry of FrameOrder.
    SystemId AddSystem(FrameOrder order, std::function<void()> system);
    void RemoveSystem(SystemId id);

    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    void Quit();

    // Clears time and the fixed-step accumulator; systems stay (tests).
    void Reset();

private:
    struct System {
        SystemId id;
        FramePhase phase;
        FrameOrder order;
        std::function<void()> run;
        bool removed = false;  // removed while a phase ran; freed once none runs
    };
    void RunPhase(FramePhase phase);
    void FixedSteps();
    void FreeRemovedSystems();

    // Held by pointer so a system that adds or removes systems keeps running from where it is.
    std::vector<std::unique_ptr<System>> systems_;
    // The systems of the phases running, snapshot as each began; nested phases stack above.
    std::vector<System*> phaseStack_;
    int phasesRunning_ = 0;
    bool removedPending_ = false;
    SystemId nextId_ = 1;
    double accumulator_ = 0;
};

}  // namespace engine
