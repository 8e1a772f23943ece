/*
 * Calls methods by name on scene objects through reflection. SceneEvent::Invoke walks the stored
 * calls; each PersistentCall resolves its target to a game object or a component and hands the
 * method name and argument to the helpers below. The handled result travels back only as far as
 * PersistentCall, which uses it to decide on the warning.
 */
#include "game/world/objects/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"

namespace {

bool InvokeOn(engine::Component* c, const std::string& method, const engine::Argument& arg) {
    const engine::TypeInfo* type = c->type();
    return type && type->Invoke(type->FromObject(c), method, arg);
}

// Every component of the object that has the method; stops when a call destroys the object.
bool InvokeOnObject(engine::GameObject* go, const std::string& method, const engine::Argument& arg) {
    // SetActive belongs to the game object itself, so it is answered before the loop and the
    // components are not asked for a method of that name.
    if (method == "SetActive") {
        go->SetActive(engine::ArgumentAs<bool>(arg));
        return true;
    }
    bool handled = false;
    // Taken before the loop because a called method may destroy the object. From then on go must
    // not be touched, so the alive flag is read through this handle.
    auto life = go->lifetime();
    for (size_t i = 0; i < go->components().size(); ++i) {
        // InvokeOn stands left of the ||, so it runs for a component even when an earlier one has
        // already handled the call.
        handled = InvokeOn(go->components()[i].get(), method, arg) || handled;
        if (!life->alive) break;
    }
    return handled;
}

}  // namespace

bool PersistentCall::Invoke() const {
    engine::Object* object = target.get();
    bool handled = false;
    if (auto* go = dynamic_cast<engine::GameObject*>(object))
        handled = InvokeOnObject(go, method, argument.ToArgument());
    else if (auto* c = dynamic_cast<engine::Component*>(object))
        handled = InvokeOn(c, method, argument.ToArgument());
    if (!handled && !warned) {
        // The field is mutable so that this const method can record the warning.
        warned = true;
        engine::Log::Warning("SceneEvent: cannot call '" + method + "' on " +
                             (object ? "'" + object->name() + "'" : std::string("a missing target")));
    }
    return handled;
}

void PersistentCall::Reflect(engine::TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument);
}

SceneEvent& SceneEvent::operator=(const SceneEvent& other) {
    calls = other.calls;
    return *this;
}

void SceneEvent::AddPersistentCall(engine::Object* target, std::string method,
                                   engine::AnimationArgument argument) {
    PersistentCall call;
    call.target = engine::Ref<engine::Object>(target);
    call.method = std::move(method);
    call.argument = std::move(argument);
    calls.push_back(std::move(call));
}

void SceneEvent::Invoke() {
    // By index: a call may add persistent calls; those wait for the next invoke.
    const size_t count = calls.size();
    for (size_t i = 0; i < count && i < calls.size(); ++i) calls[i].Invoke();
    listeners.Raise();
}

void SceneEvent::Reflect(engine::TypeBuilder<SceneEvent>& t) {
    t.Field("calls", &SceneEvent::calls);
}

REFLECT_TYPE(PersistentCall);
REFLECT_TYPE(SceneEvent);
