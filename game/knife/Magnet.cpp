/*
 * Keeps a shared list of enabled magnets and passes objects that enter a magnet's trigger to
 * MagnetableObject::AttractTo. Enabling lists the magnet and starts a one-frame wait during which
 * entering objects are ignored; disabling unlists it and cancels the wait.
 */
#include "game/knife/Magnet.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/knife/MagnetableObject.h"

std::vector<engine::Ref<Magnet>> Magnet::Magnets;

namespace {

void HookWorldReset() {
    // The initializer of a static local runs once, so the hook is added once however many magnets
    // register.
    static const bool hooked = [] {
        // Magnets die with the world; their entries would only be dead handles.
        engine::World::AddResetHook([] { Magnet::Magnets.clear(); });
        return true;
    }();
    (void)hooked;
}

bool IsListed(const Magnet* magnet) {
    return std::any_of(Magnet::Magnets.begin(), Magnet::Magnets.end(),
                       [magnet](const engine::Ref<Magnet>& m) { return m.get() == magnet; });
}

}  // namespace

Magnet* Magnet::GetNearestMagnet(engine::Vector3) {
    for (const engine::Ref<Magnet>& m : Magnets)
        if (Magnet* magnet = m.get()) return magnet;
    return nullptr;
}

void Magnet::SetRadius(float radius) {
    if (engine::SphereCollider* sphere = sphereCollider.get()) sphere->SetRadius(radius);
}

void Magnet::Init() {
    if (isActiveAndEnabled()) Register();
}

void Magnet::OnEnable() {
    Register();
}

void Magnet::Register() {
    HookWorldReset();
    // Listed once: a second entry would outlive the disabling and keep a dead magnet first.
    if (!IsListed(this)) Magnets.emplace_back(this);
    // A repeated Init restarts the wait instead of running two. It leaves initialized as it is, so
    // a magnet that already attracts does not pause.
    StopRoutine(initRoutine);
    initRoutine = StartRoutine(InitializeNextFrame());
}

engine::Routine Magnet::InitializeNextFrame() {
    co_await engine::NextFrame();
    initialized = true;
}

void Magnet::OnDisable() {
    // The same pass drops entries whose magnet no longer exists.
    std::erase_if(Magnets, [this](const engine::Ref<Magnet>& m) { return !m || m.get() == this; });
    StopRoutine(initRoutine);
    initialized = false;
}

void Magnet::OnTriggerEnter(engine::Collider* other) {
    if (!initialized || !other) return;
    if (auto* magnetable = other->gameObject()->GetComponent<MagnetableObject>()) magnetable->AttractTo(this);
}

void Magnet::Reflect(engine::TypeBuilder<Magnet>& t) {
    t.Base<PoolableBehaviour>().Field("sphereCollider", &Magnet::sphereCollider);
}

REFLECT_TYPE(Magnet);
