#pragma once
// Small scene builders for the knife's tests: surfaces with collision materials, knives from
// code or from their templates, and a recorder of the events of one contact.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Project.h"
#include "game/knife/Knife.h"
#include "game/world/objects/CollisionMaterial.h"
#include "game/world/objects/CollisionObject.h"

namespace knife_test {

// The knife layers' collisions as the project sets them: a stuck knife (and blades at launch)
// pass through surfaces; knives never hit knives.
inline void SetKnifeLayers() {
    auto& project = engine::Project::Get();
    project.ResetToDefaults();
    for (int layer : {0, 8, 9, 18}) project.SetLayersCollide(9, layer, false);
    project.SetLayersCollide(8, 8, false);
    project.SetLayersCollide(8, 18, false);
    project.SetLayersCollide(18, 18, false);
}

struct MaterialSetup {
    float angleTolerance = 0.0f;
    CollisionMaterial::NormalDirection normalType = CollisionMaterial::NormalDirection::ObjectNormal;
    float hardness = 0.0f;
    bool inertia = false;
    bool damageKnife = false;
};

// Materials live as long as the test that made them.
class Materials {
public:
    CollisionMaterial* Make(const MaterialSetup& setup, std::string name = "Material") {
        auto m = std::make_unique<CollisionMaterial>();
        m->SetName(std::move(name));
        m->angleTolerance = setup.angleTolerance;
        m->normalType = setup.normalType;
        m->hardness = setup.hardness;
        m->knifeInertiaOnStuck = setup.inertia;
        m->damageKnife = setup.damageKnife;
        owned_.push_back(std::move(m));
        return owned_.back().get();
    }

private:
    std::vector<std::unique_ptr<CollisionMaterial>> owned_;
};

// A static box surface with a knife-contact receiver (none when material is null and
// withReceiver is false).
inline engine::GameObject* MakeSurface(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                       CollisionMaterial* material, bool withReceiver = true) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (withReceiver) go->AddComponent<CollisionObject>()->collisionMaterial = material;
    return go;
}

// A knife built in code: a dynamic body without gravity, a handle box at +y and one box
// blade per entry whose tip points along the knife's down axis turned by `rotations`.
struct KnifeSetup {
    float mass = 1.0f;
    float angularSpeed = 0.0f;
    float minForce = 1.0f;
    float stuckDepth = 0.05f;
    std::vector<float> bladeRotations = {-90.0f};  // the blade object's right axis turned to point down
    float bladeStuckAngle = 30.0f;
    float maxStuckDepth = 0.2f;
    engine::AnimationCurve depthCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    bool gravity = false;
};

inline Knife* MakeKnife(const KnifeSetup& setup = {}, engine::Vector3 position = {}) {
    auto* root = engine::GameObject::Create("Knife");
    root->SetLayer(Knife::ACTIVE_LAYER);
    root->transform()->SetPosition(position);
    auto* body = root->AddComponent<engine::RigidBody>();
    body->SetMass(setup.mass);
    body->SetUseGravity(setup.gravity);
    body->SetAngularDrag(0.0f);
    body->SetSleepThreshold(0.0f);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                         engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationY);
    auto* handle = engine::GameObject::Create("Handle");
    handle->SetLayer(Knife::ACTIVE_LAYER);
    handle->transform()->SetParent(root->transform(), false);
    handle->transform()->SetLocalPosition({0.0f, 0.3f, 0.0f});
    handle->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.4f, 0.1f});
    auto* knife = root->AddComponent<Knife>();
    knife->rigidbody = body;
    knife->angularSpeed = setup.angularSpeed;
    knife->minForce = setup.minForce;
    knife->stuckDepth = setup.stuckDepth;
    int index = 0;
    for (float rotation : setup.bladeRotations) {
        auto* bladeObject = engine::GameObject::Create("Blade" + std::to_string(index++));
        bladeObject->SetLayer(Knife::ACTIVE_LAYER);
        bladeObject->transform()->SetParent(root->transform(), false);
        bladeObject->transform()->SetLocalPosition({0.0f, -0.3f, 0.0f});
        bladeObject->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.6f, 0.05f});
        Blade blade;
        blade.bladeObject = bladeObject;
        blade.rotation = rotation;
        blade.bladeStuckAngle = setup.bladeStuckAngle;
        blade.maxStuckDepth = setup.maxStuckDepth;
        blade.stuckDepthCurve = setup.depthCurve;
        knife->blades.push_back(std::move(blade));
    }
    return knife;
}

// A knife instantiated from its template (templates/knives/<name>), not yet placed.
inline Knife* MakeTemplateKnife(const std::string& name, engine::Vector3 position = {}) {
    engine::GameObject* original = engine::Assets::LoadTemplate("templates/knives/" + name);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original, position, engine::Quaternion::identity());
    return copy->GetComponent<Knife>();
}

// Places a knife at a world point of a transform with the given normal.
inline TransformPointDataPtr PointOn(engine::Transform* t, engine::Vector3 world, engine::Vector3 normal) {
    return std::make_shared<TransformPointData>(t, t->InverseTransformPoint(world), normal);
}

}  // namespace knife_test

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/knife/KnifeController.h"
#include "game/knife/PlayerInputSystem.h"
#include "tests/game/core/DIContainerTestAccess.h"

namespace knife_test {

// A camera looking at the play plane, the touch input and the knife controller, registered
// as the container registers them, with a force curve of `forcePerUnit` per unit of swipe.
struct InputRig {
    engine::Camera* camera = nullptr;
    PlayerInputSystem* input = nullptr;
    KnifeController* controller = nullptr;
    std::unique_ptr<AnimationCurveScriptableObject> curve;
    engine::ScriptedInput script;

    explicit InputRig(float forcePerUnit = 3.0f, engine::Vector3 cameraPosition = {0, 0, -20}) {
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition(cameraPosition);
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* services = engine::GameObject::Create("Services");
        services->SetActive(false);
        input = services->AddComponent<PlayerInputSystem>();
        input->IsActive = true;
        controller = services->AddComponent<KnifeController>();
        curve = std::make_unique<AnimationCurveScriptableObject>();
        curve->Value = engine::AnimationCurve::Linear(0, 0, 10, 10 * forcePerUnit);
        controller->forceCurve = curve.get();
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        DIContainerTestAccess::RegisterAs<BaseInputSystem>(input);
        services->SetActive(true);
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A finger that goes down at `from` (world) in the coming frame and moves by `swipe`
    // (world units) over `frames` frames, then lifts.
    void Swipe(engine::Vector3 from, engine::Vector2 swipe, int frames = 4) {
        script.Next().Drag(0, ScreenOf(from), ScreenOf(from + engine::Vector3(swipe.x, swipe.y, 0)), frames);
    }
};

}  // namespace knife_test

namespace knife_test {

inline engine::ContactPoint Point(engine::Collider* knifeSide, engine::Collider* other, engine::Vector3 point,
                                  engine::Vector3 normal) {
    engine::ContactPoint p;
    p.point = point;
    p.normal = normal;
    p.thisCollider = knifeSide;
    p.otherCollider = other;
    return p;
}

// A contact as the physics layer reports it to the knife, for a surface at rest.
struct SyntheticContact {
    std::vector<engine::ContactPoint> points;
    engine::Collision collision;

    SyntheticContact(engine::GameObject* surface, const std::vector<engine::ContactPoint>& pts,
                     engine::Vector3 knifeVelocity)
        : points(pts) {
        collision.collider = surface->GetComponent<engine::Collider>();
        collision.gameObject = surface;
        collision.transform = surface->transform();
        collision.relativeVelocity = -knifeVelocity;  // its velocity (none) minus the knife's
        collision.contacts = points;
    }
    // The knife's tip (0, -0.6) at the surface, the contact normal out of the surface.
    static SyntheticContact Tip(Knife* knife, engine::GameObject* surface, engine::Vector3 normal,
                                float speed) {
        engine::Collider* blade = knife->blades[0].bladeObject->GetComponent<engine::Collider>();
        const engine::Vector3 tip = knife->transform()->TransformPoint({0, -0.6f, 0});
        return SyntheticContact(
            surface, {Point(blade, surface->GetComponent<engine::Collider>(), tip, normal)}, -normal * speed);
    }
};

}  // namespace knife_test
