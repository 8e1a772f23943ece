/*
 * Runs an animator controller on a game object. Bind builds the parameters, the state machine and
 * the event table from the controller; each Update then steps the machine, evaluates the curves
 * into the bound fields, applies them and calls the methods of the events that fired. Public calls
 * by name are turned into a hash and share one path with the calls by id. The binding is checked
 * again on enable, on update and when a state is started, so a replaced or destroyed controller is
 * noticed there.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/AnimationUpdateList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// Holds raw pointers; OnDisable and the destructor take the animator out.
AnimationUpdateList<Animator>& Running() {
    static AnimationUpdateList<Animator> list;
    return list;
}

void StepAnimators() {
    Running().ForEach([](Animator* a) {
        // An animator outside a live scene stays in the list but does not advance.
        if (!a->gameObject()->scene() || !a->gameObject()->scene()->isLive()) return;
        a->Update(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                                                                      : Time::deltaTime);
    });
}

void EnsureSystem() {
    // The static initialiser makes this happen once, whichever animator is enabled first.
    static const bool added = [] {
        Player::Get().AddSystem(FrameOrder::Animators, &StepAnimators);
        World::AddResetHook([] { Running().Clear(); });
        return true;
    }();
    (void)added;
}

const char* TypeName(AnimatorParameterType t) {
    // The enum value is the index, so the table must keep the order of the enum.
    return kAnimatorParameterTypeNames[static_cast<size_t>(t)].data();
}

std::string Describe(int id, std::string_view name) {
    // Calls by id have no name to show: they give "with id 42", calls by name give the name in
    // quotes.
    return name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
}

}  // namespace

Animator::~Animator() {
    Running().Remove(this);
}

// ---- lifecycle and binding ----

void Animator::OnEnable() {
    EnsureSystem();
    Running().Add(this);
    // Bind already resets parameters and layers, so the reset below is for an animator whose
    // binding still holds.
    if (NeedsBind()) {
        Bind();
    } else if (resetOnEnable_) {
        if (auto* c = controller_.get()) parameters_.Reset(c->parameters);
        machine_.ResetLayers();
    }
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    Running().Remove(this);
    // The reset waits for the next enable, so until then the parameters keep their last values.
    if (!keepStateOnDisable_) resetOnEnable_ = true;
}

void Animator::SetController(AnimatorController* controller) {
    // Setting the controller that is already bound keeps its parameters and states; null goes on
    // to Bind, which clears everything.
    if (controller && controller_.get() == controller && !NeedsBind()) return;
    controller_ = Ref<AnimatorController>(controller);
    Bind();
}

void Animator::Bind() {
    // Clears first, so with no controller the animator is left empty, and events_ below is filled
    // from nothing.
    Unbind();
    AnimatorController* c = controller_.get();
    if (!c) return;
    parameters_.Reset(c->parameters);
    // Compile takes the parameters, so they must be filled from the controller before it.
    machine_.Compile(*c, parameters_);
    events_.resize(c->clips.size());
    // Keeps the order of the clips and of their events, because fired events refer to this table
    // by clip index and event index.
    for (size_t i = 0; i < c->clips.size(); ++i)
        for (const auto& e : c->clips[i].events) events_[i].push_back({e.function, e.argument.ToArgument()});
    boundState_ = c->lifetime();
    // Fields are resolved at the first update, so components added after the animator are found.
    bindingsDirty_ = true;
}

void Animator::Unbind() {
    // Lets DispatchEvents see that a handler has rebound the animator and that its references into
    // events_ are no longer valid.
    ++bindCount_;
    parameters_.Clear();
    machine_.Clear();
    bindings_.Clear();
    events_.clear();
    boundState_.reset();
    bindingsDirty_ = true;
}

// Binds without asking NeedsBind, so parameters and states start over even with the same
// controller.
void Animator::Rebind() { Bind(); }

bool Animator::NeedsBind() const {
    // Compares lifetime states instead of addresses, so a new controller placed where a destroyed
    // one was is not taken for the old one. With no controller, it is true until Unbind has
    // dropped the old state.
    return controller_.get() ? controller_.state() != boundState_ : boundState_ != nullptr;
}

// ---- the frame ----

void Animator::Update(float dt) {
    // Has to come before the controller is used, since the machine and the bindings may belong to
    // an earlier one.
    if (NeedsBind()) Bind();
    AnimatorController* c = controller_.get();
    if (!c) return;
    if (bindingsDirty_) {
        bindings_.Bind(gameObject(), *c);
        bindingsDirty_ = false;
    }
    fired_.clear();
    // The speed scales the step: a dt of 0.02 at speed 0.5 moves the machine by 0.01 seconds.
    machine_.Update(dt * speed_, parameters_, fired_);
    machine_.Evaluate(*c, bindings_);
    bindings_.Apply();
    // Comes last because a handler may destroy the animator; no member is touched after it.
    DispatchEvents();
}

void Animator::DispatchEvents() {
    if (fired_.empty()) return;
    // Handlers may step this animator again; they fill fired_ while this batch runs.
    std::swap(fired_, dispatching_);
    fired_.clear();
    // The handle outlives the animator, so it can tell after a call whether the members may still
    // be read.
    auto life = lifetime();
    const unsigned binding = bindCount_;
    for (const auto& e : dispatching_) {
        // The cast turns a negative index into a huge one, so one comparison rejects both ends.
        if (static_cast<size_t>(e.clip) >= events_.size()) continue;
        auto& clipEvents = events_[static_cast<size_t>(e.clip)];
        if (static_cast<size_t>(e.event) >= clipEvents.size()) continue;
        BoundEvent& event = clipEvents[static_cast<size_t>(e.event)];
        bool handled = false;
        GameObject* go = gameObject();
        // The size is read again on each pass, as a handler may add or remove components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!b || !b->type()) continue;
            // Carries on after a success, so every behaviour that has the method gets the event.
            if (b->type()->Invoke(b->type()->FromObject(b), event.function, event.argument)) handled = true;
            // Destroyed, or rebound to another controller: the rest of the batch is stale.
            if (!life->alive || bindCount_ != binding) return;
        }
        if (!handled && !event.warned) {
            // Kept in the event table, so the warning can come again after a rebind.
            event.warned = true;
            Log::Warning("Animator on '" + go->name() + "': animation event '" + event.function +
                         "' has no receiver; no behaviour of the object has that method");
        }
    }
    dispatching_.clear();
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // The key names the problem, not the text, so the same problem is logged once per animator.
    // Unbind does not clear the list.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(message);
}

// ---- parameters ----

int Animator::ParameterFor(int id, std::string_view name, AnimatorParameterType type) const {
    // Returns the index for a parameter of exactly the wanted type, or -1 after a warning. A
    // missing parameter and a wrong type use different keys, so having warned about one does not
    // silence the other.
    int i = parameters_.IndexOf(id);
    if (i >= 0 && parameters_.TypeAt(i) == type) return i;
    std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    if (i < 0)
        WarnOnce("param:" + std::to_string(id),
                 "Animator on '" + owner + "': no parameter " + Describe(id, name));
    else
        WarnOnce("type:" + std::to_string(id) + TypeName(type),
                 "Animator on '" + owner + "': parameter " + Describe(id, name) + " is a " +
                     TypeName(parameters_.TypeAt(i)) + ", not a " + TypeName(type));
    return -1;
}

void Animator::SetParameter(int id, std::string_view name, AnimatorParameterType type, float f, int i) {
    int index = ParameterFor(id, name, type);
    if (index < 0) return;
    // Bools and triggers are stored through the integer slot as 0 or 1; f counts for floats alone.
    if (type == AnimatorParameterType::Float)
        parameters_.SetFloatAt(index, f);
    else
        parameters_.SetIntAt(index, i);
}

void Animator::SetFloat(std::string_view name, float v) {
    // The name is passed along with its hash just for the warning text.
    SetParameter(StringToHash(name), name, AnimatorParameterType::Float, v, 0);
}
void Animator::SetFloat(int id, float v) {
    SetParameter(id, {}, AnimatorParameterType::Float, v, 0);
}
void Animator::SetInteger(std::string_view name, int v) {
    SetParameter(StringToHash(name), name, AnimatorParameterType::Int, 0, v);
}
void Animator::SetInteger(int id, int v) {
    SetParameter(id, {}, AnimatorParameterType::Int, 0, v);
}
void Animator::SetBool(std::string_view name, bool v) {
    SetParameter(StringToHash(name), name, AnimatorParameterType::Bool, 0, v ? 1 : 0);
}
void Animator::SetBool(int id, bool v) {
    SetParameter(id, {}, AnimatorParameterType::Bool, 0, v ? 1 : 0);
}
void Animator::SetTrigger(std::string_view name) {
    // Trigger is a type of its own: SetTrigger on a bool parameter is refused with a warning, as
    // is SetBool on a trigger.
    SetParameter(StringToHash(name), name, AnimatorParameterType::Trigger, 0, 1);
}
void Animator::SetTrigger(int id) {
    SetParameter(id, {}, AnimatorParameterType::Trigger, 0, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    SetParameter(StringToHash(name), name, AnimatorParameterType::Trigger, 0, 0);
}
void Animator::ResetTrigger(int id) {
    SetParameter(id, {}, AnimatorParameterType::Trigger, 0, 0);
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterFor(StringToHash(name), name, AnimatorParameterType::Float);
    // A missing parameter or one of another type reads as 0, here and in GetInteger, and as false
    // in GetBool.
    return i < 0 ? 0.0f : parameters_.FloatAt(i);
}
float Animator::GetFloat(int id) const {
    int i = ParameterFor(id, {}, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : parameters_.FloatAt(i);
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterFor(StringToHash(name), name, AnimatorParameterType::Int);
    return i < 0 ? 0 : parameters_.IntAt(i);
}
int Animator::GetInteger(int id) const {
    int i = ParameterFor(id, {}, AnimatorParameterType::Int);
    return i < 0 ? 0 : parameters_.IntAt(i);
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterFor(StringToHash(name), name, AnimatorParameterType::Bool);
    return i >= 0 && parameters_.BoolAt(i);
}
bool Animator::GetBool(int id) const {
    int i = ParameterFor(id, {}, AnimatorParameterType::Bool);
    return i >= 0 && parameters_.BoolAt(i);
}

// ---- states ----

void Animator::StartState(int stateHash, std::string_view name, int layer, float fade, bool normalizedFade,
                          float time) {
    // A state may be started before the first update, when the machine has not been compiled yet.
    if (NeedsBind()) Bind();
    int state = -1;
    // A negative layer means search: layers are tried from 0 up, and the first that has the state
    // becomes the target.
    if (layer < 0) {
        for (int l = 0; l < machine_.layerCount() && state < 0; ++l) {
            state = machine_.FindState(l, stateHash);
            if (state >= 0) layer = l;
        }
    } else if (ValidLayer(layer)) {
        state = machine_.FindState(layer, stateHash);
    }
    if (state < 0) {
        // The key holds the state's hash without the layer, so a state missing from several layers
        // is reported once.
        WarnOnce("state:" + std::to_string(stateHash),
                 "Animator on '" + gameObject()->name() + "': no state " + Describe(stateHash, name) +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    // Without a fade the time goes to the machine as given, even if it is not finite.
    if (fade <= 0) {
        machine_.Play(layer, state, time);
        return;
    }
    // A normalized fade is a fraction of the current state's length: 0.25 of a state lasting 2
    // seconds gives 0.5 seconds.
    float seconds = normalizedFade ? fade * machine_.CurrentInfo(layer, parameters_).length : fade;
    // A crossfade needs a finite offset; infinity or NaN becomes 0.
    machine_.CrossFade(layer, state, seconds, std::isfinite(time) ? time : 0.0f);
}

void Animator::Play(std::string_view state, int layer, float t) {
    StartState(StringToHash(state), state, layer, 0, false, t);
}
void Animator::Play(int hash, int layer, float t) {
    StartState(hash, {}, layer, 0, false, t);
}
void Animator::CrossFade(std::string_view state, float d, int layer, float offset) {
    // The true marks d as a fraction of the current state's length; CrossFadeInFixedTime passes
    // false and gives seconds.
    StartState(StringToHash(state), state, layer, d, true, offset);
}
void Animator::CrossFade(int hash, float d, int layer, float offset) {
    StartState(hash, {}, layer, d, true, offset);
}
void Animator::CrossFadeInFixedTime(std::string_view state, float s, int layer, float offset) {
    StartState(StringToHash(state), state, layer, s, false, offset);
}
void Animator::CrossFadeInFixedTime(int hash, float s, int layer, float offset) {
    StartState(hash, {}, layer, s, false, offset);
}

// ---- reports ----

float Animator::GetLayerWeight(int layer) const {
    // A layer that does not exist reports weight 0; the state and transition reports below return
    // default values for it.
    return ValidLayer(layer) ? machine_.layerWeight(layer) : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // A weight for a layer that does not exist is dropped without a warning.
    if (ValidLayer(layer)) machine_.SetLayerWeight(layer, weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return ValidLayer(layer) ? machine_.CurrentInfo(layer, parameters_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return ValidLayer(layer) ? machine_.NextInfo(layer, parameters_) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    return ValidLayer(layer) ? machine_.TransitionInfo(layer) : AnimatorTransitionInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && machine_.IsInTransition(layer);
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // Play, SetTrigger and ResetTrigger are overloaded, and the address of an overloaded name is
    // ambiguous here, so members with names of their own are registered under the public names.
    t.Base<Behaviour>()
        .Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed_)
        .Field("updateMode", &Animator::updateMode_)
        .Field("keepAnimatorStateOnDisable", &Animator::keepStateOnDisable_)
        .Method("Play", &Animator::PlayState)
        .Method("SetTrigger", &Animator::SetTriggerByName)
        .Method("ResetTrigger", &Animator::ResetTriggerByName)
        .Method("Rebind", &Animator::Rebind);
}

REFLECT_TYPE(Animator);

}  // namespace engine
