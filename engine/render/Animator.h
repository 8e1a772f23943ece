#pragma once
// Animator: plays an AnimatorController on its object. Every frame, in the
// Player's animation phase, each enabled animator advances its layers, writes
// the float fields its clips' curves drive (blended during cross-fades) and then
// fires the animation events its clips passed, calling the named method on every
// behaviour of its object that has one.
//
// Normal mode advances by Time::deltaTime (standing still at timeScale 0),
// UnscaledTime by Time::unscaledDeltaTime. Parameters, states and layers may be
// named or given by StringToHash(name).
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimatorBindings.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorParameters.h"
#include "engine/render/AnimatorStateInfo.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/runtime/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
inline constexpr std::array<std::string_view, 2> kAnimatorUpdateModeNames{"Normal", "UnscaledTime"};
template <>
struct FieldCodec<AnimatorUpdateMode> : NamedEnumCodec<AnimatorUpdateMode, kAnimatorUpdateModeNames> {};

class Animator : public Behaviour {
public:
    // Play's normalizedTime default: a state already playing keeps its time, another starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Setup.
    AnimatorController* controller() const { return controller_.get(); }
    // Binds a new controller at once: every layer at its default state, parameters at their defaults.
    void SetController(AnimatorController* controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // When false, disabling the animator sends it back to its default states and parameters.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
    bool hasBoundController() const { return boundState_ != nullptr; }

    // Parameters. A name the controller lacks, or of another type, is logged once and ignored.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it starts (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(int id) const { return parameters_.IndexOf(id) >= 0; }
    int parameterCount() const { return parameters_.count(); }

    // States. layer -1: the first layer that has the state. Takes effect at once.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades to the state over a share of the current state's length; a running fade is cut short.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedOffset = 0);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedOffset = 0);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedOffset = 0);

    // Reports; an empty info (hashes 0) for a layer that does not exist.
    int layerCount() const { return machine_.layerCount(); }
    int GetLayerIndex(std::string_view name) const { return machine_.FindLayer(name); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Resolves the curves' fields again and restarts every layer with default parameters.
    void Rebind();
    // Advances by dt seconds (times speed) now: states, curves, then events.
    void Update(float dt);
    using Behaviour::Update;

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();
    void Unbind();
    // The controller field changed (or its asset was destroyed) since the last bind.
    bool NeedsBind() const;
    bool ValidLayer(int layer) const { return layer >= 0 && layer < machine_.layerCount(); }
    // The parameter with this id and type; -1 (logged once) otherwise. `name` only names it in the log.
    int ParameterFor(int id, std::string_view name, AnimatorParameterType type) const;
    void SetParameter(int id, std::string_view name, AnimatorParameterType type, float f, int i);
    // Play (fade <= 0) or cross-fade to a state found by hash.
    void StartState(int stateHash, std::string_view name, int layer, float fade, bool normalizedFade,
                    float time);
    void DispatchEvents();
    void WarnOnce(const std::string& key, const std::string& message) const;
    // Exposed to data-wired calls, which pass at most one argument.
    void PlayState(std::string state) { Play(state); }
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void ResetTriggerByName(std::string name) { ResetTrigger(name); }

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    // The lifetime token of the compiled controller: unlike its address, never reused.
    std::shared_ptr<ObjectState> boundState_;
    bool bindingsDirty_ = true;
    unsigned bindCount_ = 0;  // grows on every bind, so a dispatch sees a rebind under it
    bool resetOnEnable_ = false;
    AnimatorParameters parameters_;
    AnimatorStateMachine machine_;
    AnimatorBindings bindings_;
    // The events of each clip, copied at binding, so firing one allocates nothing and a
    // handler that edits the controller cannot pull the name from under the call.
    struct BoundEvent {
        std::string function;
        Argument argument;
        bool warned = false;
    };
    std::vector<std::vector<BoundEvent>> events_;  // [clip][event]
    std::vector<AnimatorFiredEvent> fired_;        // reused every frame
    std::vector<AnimatorFiredEvent> dispatching_;  // reused every frame
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
