#pragma once
// The playback of an Animator's layers: which state each plays and how far,
// cross-fades, and the transitions that start when their conditions hold.
// Compiled once from a controller, names resolved to indices, so a frame does
// not look anything up by name and allocates nothing.
//
// Per layer and frame: the playing state (and, in a cross-fade, the state faded
// to) advance; then, outside a cross-fade, the any-state transitions and then the
// current state's own are tried in order and the first that holds starts. A
// cross-fade runs to its end; Play and CrossFade may cut it short.
// Exit times: a looping state with exitTime below 1 reaches it once per loop;
// otherwise exitTime is reached for good once the normalised time passes it.
#include <string>
#include <vector>

#include "engine/render/AnimatorBindings.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorParameters.h"
#include "engine/render/AnimatorStateInfo.h"

namespace engine {

// An event of a clip that playback passed: controller.clips[clip].events[event].
struct AnimatorFiredEvent {
    int clip;
    int event;
};

class AnimatorStateMachine {
public:
    // Resolves the controller and puts every layer at its default state, time 0.
    void Compile(const AnimatorController& controller, const AnimatorParameters& parameters);
    void Clear();
    void ResetLayers();

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int FindLayer(std::string_view name) const;
    const std::string& layerName(int layer) const { return layers_[static_cast<size_t>(layer)].name; }
    float layerWeight(int layer) const { return layers_[static_cast<size_t>(layer)].weight; }
    void SetLayerWeight(int layer, float weight) { layers_[static_cast<size_t>(layer)].weight = weight; }
    // The state with this short name or full path hash; -1 when the layer has none.
    int FindState(int layer, int hash) const;

    // Advances every layer by dt seconds of animator time; appends the events passed.
    void Update(float dt, AnimatorParameters& parameters, std::vector<AnimatorFiredEvent>& events);
    // Jumps to a state; a NaN or -infinity normalizedTime keeps the time of a state already playing.
    void Play(int layer, int state, float normalizedTime);
    void CrossFade(int layer, int state, float seconds, float normalizedOffset);
    // Feeds the clips of the playing states, weighted by the cross-fades, to the bindings.
    void Evaluate(const AnimatorController& controller, AnimatorBindings& bindings) const;

    bool IsInTransition(int layer) const { return layers_[static_cast<size_t>(layer)].inTransition; }
    AnimatorStateInfo CurrentInfo(int layer, const AnimatorParameters& parameters) const;
    AnimatorStateInfo NextInfo(int layer, const AnimatorParameters& parameters) const;
    AnimatorTransitionInfo TransitionInfo(int layer) const;

private:
    struct TransitionRef {
        int destination = -1;
        std::vector<AnimatorConditionRef> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
    };
    struct StateRef {
        int shortNameHash = 0;
        int fullPathHash = 0;
        int tagHash = 0;
        int clip = -1;
        double length = 1.0;
        bool loop = false;
        float speed = 1.0f;
        int speedParameter = -1;
        std::vector<int> transitions;  // into LayerRef::transitions, in data order
    };
    struct Playing {
        int state = -1;
        double time = 0;            // clip seconds, not wrapped
        bool startPending = false;  // events at the start time have not fired yet
    };
    struct LayerRef {
        std::string name;
        int defaultState = -1;
        float defaultWeight = 1.0f;
        std::vector<StateRef> states;
        std::vector<TransitionRef> transitions;
        std::vector<TransitionRef> anyState;
        // Playback.
        float weight = 1.0f;
        Playing current;
        Playing next;
        bool inTransition = false;
        double fadeElapsed = 0;
        double fadeDuration = 0;
    };
    struct ClipEvents {
        std::vector<float> times;  // ascending
        std::vector<int> index;    // the event each time belongs to
    };

    void CompileLayer(const AnimatorController& c, const AnimatorLayer& data, const AnimatorParameters& p);
    TransitionRef CompileTransition(const AnimatorLayer& data, const AnimatorTransition& t,
                                    const AnimatorParameters& p) const;
    void UpdateLayer(LayerRef& layer, float dt, AnimatorParameters& p,
                     std::vector<AnimatorFiredEvent>& events);
    void Advance(const LayerRef& layer, Playing& playing, float dt, const AnimatorParameters& p,
                 std::vector<AnimatorFiredEvent>& events);
    void FirePendingStart(const LayerRef& layer, Playing& playing, std::vector<AnimatorFiredEvent>& events);
    void FireEvents(const StateRef& state, double from, double to, bool includeFrom,
                    std::vector<AnimatorFiredEvent>& events) const;
    const TransitionRef* FindTransition(const LayerRef& layer, double before, double after, bool includeStart,
                                        const AnimatorParameters& p) const;
    static bool ExitReached(const TransitionRef& t, const StateRef& from, double before, double after,
                            bool includeStart);
    static void Enter(LayerRef& layer, int state, float normalizedOffset, double fadeSeconds);
    static void FinishTransition(LayerRef& layer);
    static float SpeedMultiplier(const StateRef& s, const AnimatorParameters& p);
    static double ClipTime(const StateRef& s, double time);
    AnimatorStateInfo Info(const LayerRef& layer, const Playing& playing, const AnimatorParameters& p) const;

    std::vector<LayerRef> layers_;
    std::vector<ClipEvents> clipEvents_;
};

}  // namespace engine
