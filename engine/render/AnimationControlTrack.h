#pragma once
// The control track of a sequence: clips that hand a span of the sequence's time to a component
// implementing ITimeControl. As the playhead enters a clip the component hears
// OnControlTimeStart, then SetTime with the time since the clip's start on every move of the
// playhead inside it; leaving it (past either end, or the sequence stopping) it hears a last
// SetTime clamped to the clip and OnControlTimeStop. A step that jumps over a whole clip still
// plays it: start, the time of the far end, stop.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Component.h"

namespace engine {

class ITimeControl {
public:
    virtual ~ITimeControl() = default;
    virtual void SetTime(double time) = 0;
    virtual void OnControlTimeStart() = 0;
    virtual void OnControlTimeStop() = 0;
};

struct AnimationControlClip {
    float start = 0.0f;     // sequence seconds
    float duration = 0.0f;  // seconds the component is driven
    Ref<Component> component;  // must implement ITimeControl; others are skipped
    static void Reflect(TypeBuilder<AnimationControlClip>& t);
};

class AnimationControlTrack {
public:
    std::vector<AnimationControlClip>& clips() { return clips_; }
    const std::vector<AnimationControlClip>& clips() const { return clips_; }
    void AddClip(float start, float duration, Component* component);

    // The playhead moved from `from` to `to` (sequence seconds, either way).
    void Evaluate(double from, double to);
    // Every clip being played stops (the sequence stopped or was disabled).
    void StopAll();
    bool IsActive(size_t clip) const { return clip < active_.size() && active_[clip]; }

    static void Reflect(TypeBuilder<AnimationControlTrack>& t);

private:
    static ITimeControl* Target(const AnimationControlClip& clip);

    std::vector<AnimationControlClip> clips_;
    std::vector<bool> active_;  // grows with the clips
};

}  // namespace engine
