/*
 * Builds small scenes for the physics tests and records what the physics tells an object about its
 * contacts. The static helpers make an object with a collider, optionally turn it into a body, and
 * advance the simulation by hand; project settings go back to their defaults around each test. A
 * test adds ContactLog to an object before stepping, then reads its entries, which stand in the
 * order the callbacks came.
 */
#pragma once
// Scene builders and a recording behaviour for the physics tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

using namespace engine;

// Fifty of these steps make one second; many expected values in the tests are worked out from this
// length.
constexpr float kStep = 0.02f;

class PhysicsFixture : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Project settings are one shared object, so a change made by one test would otherwise
        // reach the next.
        Project::Get().ResetToDefaults();
    }
    void TearDown() override {
        TestWorld::TearDown();
        // Reset after the world is gone, so its teardown still runs under the settings the test
        // used.
        Project::Get().ResetToDefaults();
    }

    // An object with a box collider (a static one until it gets a body).
    static GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        // Size is the full edge length, not half of it: a unit box at z = 5 has its near face at z
        // = 4.5.
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    static GameObject* MakeSphere(const std::string& name, Vector3 position, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go;
    }
    static RigidBody* AddBody(GameObject* go, float mass = 1.0f, bool gravity = true, bool kinematic = false) {
        auto* body = go->AddComponent<RigidBody>();
        body->SetMass(mass);
        body->SetUseGravity(gravity);
        body->SetIsKinematic(kinematic);
        return body;
    }
    static void Step(int steps = 1, float dt = kStep) {
        // Calls the simulation directly, without player frames, so time advances by exactly steps
        // * dt.
        for (int i = 0; i < steps; ++i) Physics::Simulate(dt);
    }
};

// Records the physics callbacks its object hears, with copies of what they carried.
class ContactLog : public Behaviour {
public:
    // Trigger callbacks fill in just what and other; the remaining fields keep their empty
    // defaults. The pointers own nothing, so they must not be followed once the objects are
    // destroyed.
    struct Entry {
        std::string what;
        Collider* other = nullptr;
        Vector3 relativeVelocity;
        Vector3 impulse;
        std::vector<ContactPoint> contacts;
        GameObject* otherObject = nullptr;
        RigidBody* otherBody = nullptr;
    };
    std::vector<Entry> entries;
    // Runs after recording, to change the world from inside a callback.
    std::function<void(const std::string& what, Collider* other)> react;

    void OnCollisionEnter(const Collision& c) override { Record("collision enter", c); }
    void OnCollisionStay(const Collision& c) override { Record("collision stay", c); }
    void OnCollisionExit(const Collision& c) override { Record("collision exit", c); }
    void OnTriggerEnter(Collider* other) override { Record("trigger enter", other); }
    void OnTriggerStay(Collider* other) override { Record("trigger stay", other); }
    void OnTriggerExit(Collider* other) override { Record("trigger exit", other); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    // The result points into entries, so the next recorded callback or a Clear can leave it
    // dangling.
    const Entry* First(const std::string& what) const {
        for (const auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : entries) kinds.push_back(e.what);
        return kinds;
    }
    void Clear() { entries.clear(); }

private:
    void Record(const std::string& what, const Collision& c) {
        Entry e;
        e.what = what;
        e.other = c.collider;
        e.relativeVelocity = c.relativeVelocity;
        e.impulse = c.impulse;
        e.contacts.assign(c.contacts.begin(), c.contacts.end());
        e.otherObject = c.gameObject;
        e.otherBody = c.rigidbody;
        entries.push_back(std::move(e));
        // The entry is stored before react runs, so a reaction can already count the event that
        // set it off, and may clear the log.
        if (react) react(what, c.collider);
    }
    void Record(const std::string& what, Collider* other) {
        Entry e;
        e.what = what;
        e.other = other;
        entries.push_back(std::move(e));
        if (react) react(what, other);
    }
};

}  // namespace physics_test
