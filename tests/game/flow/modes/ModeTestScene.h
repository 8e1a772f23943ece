#pragma once
// A knife controller registered as the level's service, whose events the tests raise
// directly, and mode components made on objects of their own.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "game/knife/KnifeController.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/TestWorld.h"

namespace mode_test {

class ModeTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* services = engine::GameObject::Create("Services");
        services->SetActive(false);
        controller = services->AddComponent<KnifeController>();
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        services->SetActive(true);
    }

    // T on a new object; `setup` runs before the component is created (Awake, OnEnable).
    template <class T>
    T* Make(const std::string& name, const std::function<void(T*)>& setup = {}) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        if (setup) setup(component);
        go->SetActive(true);
        return component;
    }

    static CollisionInfo Contact(bool stuck, engine::Vector3 point) {
        engine::ContactPoint contact;
        contact.point = point;
        contact.normal = {0, 1, 0};
        return CollisionInfo(nullptr, nullptr, nullptr, nullptr, contact, {}, {0, 1}, 0.1f, 0.0f, stuck,
                             false);
    }
    void Stick(engine::Vector3 point = {}) {
        controller->KnifeReactedToCollision.Raise(Contact(true, point));
    }
    void Bounce(engine::Vector3 point = {}) {
        controller->KnifeReactedToCollision.Raise(Contact(false, point));
    }
    void Throw() { controller->KnifeThrowed.Raise(nullptr, {0, 10}, 1.0f); }
    // The knife placed at a world point on a transform.
    void Place(engine::Transform* on, engine::Vector3 world) {
        controller->KnifePlaced.Raise(std::make_shared<TransformPointData>(
            on, on->InverseTransformPoint(world), engine::Vector3(0, 1, 0)));
    }

    KnifeController* controller = nullptr;
};

}  // namespace mode_test
