#pragma once
// The knife sandbox of the benchmarks and their allocation test: a floor and two side walls of
// wood, a few knives stuck around them, and one knife thrown again and again, each time from
// where it stuck, as a player throws it; after a bounce or a lost flight it is placed back on
// its spawn point, as a level respawns it. Frame() is one frame: the throw when one is due, a
// physics step and all knife logic (the knives, the controller, the touch input).
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/PlayerInputSystem.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/CollisionObject.h"

namespace bench_support {

using namespace engine;

inline const Vector3 kSpawnAt{0, 0, 0};            // on the floor, in the middle
constexpr float kThrowX = 12.0f, kThrowY = 7.0f;   // across to the other side wall (minimum force 3)
constexpr float kHighY = 7.0f, kLowThrowY = 2.0f;  // from high on a wall a flatter throw keeps it inside
constexpr int kRestFrames = 20;                    // a stuck knife waits this long before its next throw
constexpr int kLostFrames = 240;                   // a flight this long is lost: the knife is placed back
constexpr int kWarmCycles = 6;                     // throws before a sandbox counts as warm

inline GameObject* Wall(const char* name, Vector3 center, Vector3 size, CollisionMaterial* material) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<CollisionObject>()->collisionMaterial = material;
    return go;
}

inline Knife* NewKnife(Vector3 position) {
    GameObject* original = Assets::LoadTemplate("templates/knives/KitchenKnife");
    return Instantiate(original, position, Quaternion::identity())->GetComponent<Knife>();
}

struct Sandbox {
    std::unique_ptr<CollisionMaterial> wood = std::make_unique<CollisionMaterial>();
    Knife* flyer = nullptr;
    GameObject* floor = nullptr;
    int frames = 0;       // since the last throw or placing
    bool toRight = true;  // the side the next throw from the floor goes to
    long long throws = 0, sticks = 0, placings = 0;

    explicit Sandbox(int stuckKnives) {
        World::Reset();
        Player::Get().Reset();
        Project::Get().Load();
        auto* camera = GameObject::Create("Camera");
        camera->transform()->SetPosition({0, 6, -20});
        camera->AddComponent<Camera>();
        auto* services = GameObject::Create("Services");
        services->AddComponent<KnifeController>();
        services->AddComponent<PlayerInputSystem>()->IsActive = true;

        floor = Wall("Floor", {0, -0.5f, 0}, {20, 1, 1}, wood.get());
        GameObject* left = Wall("Left", {-9.5f, 7, 0}, {1, 16, 1}, wood.get());
        GameObject* right = Wall("Right", {9.5f, 7, 0}, {1, 16, 1}, wood.get());
        for (int i = 0; i < stuckKnives; ++i) {
            GameObject* wall = i < 4 ? floor : (i < 7 ? left : right);
            const float t = static_cast<float>(i % 4);
            Vector3 at =
                wall == floor ? Vector3(-6 + 4 * t, 0, 0) : Vector3(wall == left ? -9 : 9, 3 + 3 * t, 0);
            Vector3 normal =
                wall == floor ? Vector3::up() : (wall == left ? Vector3::right() : Vector3::left());
            Knife* knife = NewKnife(at);
            knife->Init(nullptr);
            knife->PlaceTo(TransformPointData::Make(wall->transform(),
                                                    wall->transform()->InverseTransformPoint(at), normal));
        }
        flyer = NewKnife(kSpawnAt);
        flyer->Init(nullptr);
        flyer->ReactedToCollision.Subscribe([this](const CollisionInfo& info) { sticks += info.isStucked; });
        PlaceBack();
        // Warm up: a few throw cycles, so that lists and the physics caches reach their steady size.
        while (throws < kWarmCycles && Time::frameCount < 10000) Frame();
    }
    ~Sandbox() { World::Reset(); }

    // The spawn point on the floor, as a level places the knife after a failed throw.
    void PlaceBack() {
        flyer->PlaceTo(TransformPointData::Make(
            floor->transform(), floor->transform()->InverseTransformPoint(kSpawnAt), Vector3::up()));
        flyer->transform()->SetPosition(kSpawnAt);
        frames = 0;
        ++placings;
    }

    // What the player and the level do in a frame, then the frame.
    void Frame() {
        ++frames;
        if (flyer->IsStucked() && !flyer->IsLaunching() && frames > kRestFrames) {
            // From a side wall back to the other side; from the floor to each side in turn.
            const float x = flyer->transform()->position().x;
            const bool right = x < -1.0f ? true : (x > 1.0f ? false : (toRight = !toRight));
            const float up = flyer->transform()->position().y > kHighY ? kLowThrowY : kThrowY;
            flyer->Throw({right ? kThrowX : -kThrowX, up, 0}, Vector3::forward());
            frames = 0;
            ++throws;
        } else if (!flyer->IsStucked() && (flyer->IsFailed() || frames > kLostFrames)) {
            PlaceBack();
        }
        Player::Get().Step(Time::fixedDeltaTime);  // one physics step per frame
    }
};

}  // namespace bench_support
