#pragma once
// Forwards a component's life-cycle and contact happenings to editor-wired events.
#include <cstdint>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/world/objects/SceneEvent.h"

namespace MonoBehaviourEventSystem {

// Stored in level data by value.
enum class MonoBehaviourEventTriggerType : uint8_t {
    OnStart = 0,
    OnUpdate = 1,  // every updateDelta seconds while enabled
    OnEnable = 2,
    OnDisable = 3,
    OnCollisionEnter = 4,
    OnTriggerEnter = 5,
    OnTriggerExit = 6,
};

struct MonoBehaviourEventTriggerEntry {
    MonoBehaviourEventTriggerType eventId = MonoBehaviourEventTriggerType::OnStart;
    SceneEvent callback;

    static void Reflect(engine::TypeBuilder<MonoBehaviourEventTriggerEntry>& t);
};

class MonoBehaviourEventTrigger : public engine::Behaviour {
public:
    std::vector<MonoBehaviourEventTriggerEntry> delegates;
    float updateDelta = 0.0f;  // game seconds; 0 or less: every frame

    // The first entry with that id, or none.
    MonoBehaviourEventTriggerEntry* FindEntry(MonoBehaviourEventTriggerType id);
    // Invokes the first entry with that id only.
    void Execute(MonoBehaviourEventTriggerType id);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<MonoBehaviourEventTrigger>& t);

private:
    engine::Routine UpdateRoutine();

    bool waitMade = false;  // the wait of updateDelta seconds, made once on first need
    float wfs = 0.0f;
    engine::RoutineHandle updateRoutine;
};

}  // namespace MonoBehaviourEventSystem
