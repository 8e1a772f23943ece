#pragma once
// Keeps a body awake; with checkVisibility, only while its renderer is seen.
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Component.h"

class RigidbodyWaker : public engine::Behaviour {
public:
    bool checkVisibility = false;
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::RigidBody> rigidbody;  // from the same object at creation

    void Awake() override { rigidbody = GetComponent<engine::RigidBody>(); }
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<RigidbodyWaker>& t);
};
