#pragma once
// AnimatorController: a tuning asset that describes what an Animator plays:
// parameters, layers of states joined by transitions on conditions, and clips.
// States, clips and parameters are named in data; the Animator resolves the
// names to indices once, when it binds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/runtime/ScriptableObject.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline constexpr std::array<std::string_view, 4> kAnimatorParameterTypeNames{"Float", "Int", "Bool",
                                                                             "Trigger"};
template <>
struct FieldCodec<AnimatorParameterType>
    : NamedEnumCodec<AnimatorParameterType, kAnimatorParameterTypeNames> {};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline constexpr std::array<std::string_view, 6> kAnimatorConditionModeNames{"If",   "IfNot",  "Greater",
                                                                             "Less", "Equals", "NotEqual"};
template <>
struct FieldCodec<AnimatorConditionMode>
    : NamedEnumCodec<AnimatorConditionMode, kAnimatorConditionModeNames> {};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools; triggers always start unset
    static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

// If/IfNot test a bool or trigger (or a number against zero); the others compare with threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

// Starts when every condition holds (and, with hasExitTime, once the source state
// reached exitTime); the destination runs during the cross-fade. Triggers among
// the conditions are consumed when the transition starts.
struct AnimatorTransition {
    std::string from;  // the source state; unused in a layer's any-state transitions
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state
    float duration = 0.0f;            // the cross-fade: seconds, or the source's normalised time
    bool fixedDuration = true;        // duration in seconds
    float offset = 0.0f;              // normalised start time of the destination
    bool canTransitionToSelf = true;  // any-state transitions only
    static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip of the controller; none: a still state one second long
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies speed; optional
    std::string tag;
    static void Reflect(TypeBuilder<AnimatorState>& t);
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    float weight = 1.0f;       // the first layer always weighs 1
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorTransition> anyStateTransitions;
    static void Reflect(TypeBuilder<AnimatorLayer>& t);
};

class AnimatorController : public ScriptableObject {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;

    const AnimationClip* FindClip(std::string_view name) const;
    int FindClipIndex(std::string_view name) const;
    int FindParameterIndex(std::string_view name) const;
    // Problems in the data (unknown states, clips, parameters; transitions that can never
    // or always fire), each naming where it is. Empty when the controller is sound.
    std::vector<std::string> Validate() const;
    // Logs what Validate finds, naming the asset.
    void OnLoaded() override;

    static void Reflect(TypeBuilder<AnimatorController>& t);
};

}  // namespace engine
