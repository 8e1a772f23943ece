#pragma once
// Reacts to ordinary physics contacts of its own object: fast enough, on the right layers,
// at most once per cool-down of game time.
#include <cstdint>

#include "engine/physics/Collision.h"
#include "engine/runtime/Component.h"

class AbstractCollisionTrigger : public engine::Behaviour {
public:
    float velocityThreshold = 1.0f;  // units per second
    float cooldown = 1.0f;           // game seconds between two reactions
    uint32_t collisionMask = 0;      // layers of the other object that count
    bool debug = false;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override { Check(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Check(collision); }

    static void Reflect(engine::TypeBuilder<AbstractCollisionTrigger>& t);

protected:
    virtual void OnCollision(const engine::Collision& collision) = 0;

private:
    void Check(const engine::Collision& collision);

    float lastCollisionTime = 0.0f;
};
