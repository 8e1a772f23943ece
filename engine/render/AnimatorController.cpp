/*
 * Checks the data of a controller asset, looks up its clips and parameters by name, and registers
 * its fields for reflection. Loading ends in OnLoaded, which logs what Validate collects; Validate
 * walks the layers and then the clips, and its helpers append to one shared list of messages. The
 * checks only report: they neither change the asset nor stop at the first problem. References
 * between states, clips and parameters are plain names, compared exactly.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

bool HasState(const AnimatorLayer& layer, std::string_view name) {
    for (const auto& s : layer.states)
        if (s.name == name) return true;
    return false;
}

// Appends one message per broken reference, so a single transition can yield several. `where` is
// the prefix that places it in the asset, such as "layer 'Base Layer', transitions[2]", with
// indices counted from 0.
void ValidateTransition(const AnimatorController& c, const AnimatorLayer& layer, const AnimatorTransition& t,
                        bool anyState, const std::string& where, std::vector<std::string>& problems) {
    // Any-state transitions have no single source, so their `from` is not looked up.
    if (!anyState && !HasState(layer, t.from)) problems.push_back(where + ": no state '" + t.from + "'");
    if (!HasState(layer, t.to)) problems.push_back(where + ": no state '" + t.to + "'");
    if (t.conditions.empty() && !t.hasExitTime)
        problems.push_back(where + ": a transition without conditions needs an exit time; it never fires");
    // An unknown parameter matters beyond the message: a condition whose parameter index is -1
    // never holds in AnimatorParameters, which keeps the whole condition list from holding.
    for (const auto& cond : t.conditions)
        if (c.FindParameterIndex(cond.parameter) < 0)
            problems.push_back(where + ": no parameter '" + cond.parameter + "'");
}

void ValidateLayer(const AnimatorController& c, const AnimatorLayer& layer,
                   std::vector<std::string>& problems) {
    const std::string where = "layer '" + layer.name + "'";
    // An empty default state is valid and means the first state, so only a name that is given has
    // to exist.
    if (!layer.defaultState.empty() && !HasState(layer, layer.defaultState))
        problems.push_back(where + ": no default state '" + layer.defaultState + "'");
    for (const auto& s : layer.states) {
        // Clip and speed parameter are both optional; an empty name is no error. The speed
        // parameter is checked for existence only, not for being a float.
        if (!s.clip.empty() && c.FindClipIndex(s.clip) < 0)
            problems.push_back(where + ", state '" + s.name + "': no clip '" + s.clip + "'");
        if (!s.speedParameter.empty() && c.FindParameterIndex(s.speedParameter) < 0)
            problems.push_back(where + ", state '" + s.name + "': no parameter '" + s.speedParameter + "'");
    }
    for (size_t i = 0; i < layer.transitions.size(); ++i)
        ValidateTransition(c, layer, layer.transitions[i], false,
                           where + ", transitions[" + std::to_string(i) + "]", problems);
    // Kept apart from the loop above so that the message names the right list and the source check
    // is switched off.
    for (size_t i = 0; i < layer.anyStateTransitions.size(); ++i)
        ValidateTransition(c, layer, layer.anyStateTransitions[i], true,
                           where + ", anyStateTransitions[" + std::to_string(i) + "]", problems);
}

void ValidateClip(const AnimationClip& clip, std::vector<std::string>& problems) {
    const std::string where = "clip '" + clip.name + "'";
    // Written as a negated comparison so that a NaN length is reported too, which `length <= 0`
    // would let through.
    if (!(clip.length > 0)) problems.push_back(where + ": length must be above zero");
    for (const auto& e : clip.events) {
        // Both ends belong to the clip: with a length of 1 s, events at 0 and at 1 pass, and one
        // at 1.2 is reported.
        if (e.time < 0 || e.time > clip.length)
            problems.push_back(where + ": event '" + e.function + "' at " + std::to_string(e.time) +
                               " s lies outside the clip");
        if (e.function.empty()) problems.push_back(where + ": an event has no function");
    }
}

}  // namespace

// Returns the position in `clips`, the same index AnimatorBindings uses for its curve map, or -1.
// Among clips of equal name the first is found.
int AnimatorController::FindClipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the `clips` vector, so adding or removing clips can leave it dangling.
// Null when the name is unknown.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    int i = FindClipIndex(name);
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

// Gives the position in `parameters`, which is also the slot order AnimatorParameters::Reset
// builds from that list. -1 when the name is unknown.
int AnimatorController::FindParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Messages come in data order, all layers before all clips, so the same data gives the same list.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    for (const auto& layer : layers) ValidateLayer(*this, layer, problems);
    for (const auto& clip : clips) ValidateClip(clip, problems);
    return problems;
}

// Each problem becomes its own error line and the asset stays as loaded, so code that binds it
// must still cope with names that resolve to nothing.
void AnimatorController::OnLoaded() {
    for (const auto& problem : Validate()) Log::Error("AnimatorController '" + name() + "': " + problem);
}

// All three defaults are registered whatever the type is; Reset later reads just the one that
// fits.
void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("fixedDuration", &AnimatorTransition::fixedDuration)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("tag", &AnimatorState::tag);
}

void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& t) {
    t.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

// The base type's fields are registered along with these three lists, whose element types have
// their own Reflect functions above.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Base<ScriptableObject>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers)
        .Field("clips", &AnimatorController::clips);
}

REFLECT_TYPE(AnimatorParameter);
REFLECT_TYPE(AnimatorCondition);
REFLECT_TYPE(AnimatorTransition);
REFLECT_TYPE(AnimatorState);
REFLECT_TYPE(AnimatorLayer);
REFLECT_TYPE(AnimatorController);

}  // namespace engine
