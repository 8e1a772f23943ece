#pragma once
// A camera rig as a level scene holds it: the scene camera with its brain, the virtual
// target, the default virtual camera (framing body and shake) and the death camera, and the
// controller wired to them. Portrait 1080 x 1920 unless a test changes it.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/FramingBody.h"
#include "engine/services/VirtualCamera.h"
#include "game/knife/CameraController.h"
#include "game/knife/CamrigShake.h"
#include "tests/support/TestWorld.h"

class CameraTestRig : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        brain = cam->AddComponent<engine::CameraBrain>();
        virtualTarget = engine::GameObject::Create("VirtualTarget");

        engine::GameObject* rig = engine::GameObject::Create("DefaultCamera");
        defaultCamera = rig->AddComponent<engine::VirtualCamera>();
        defaultCamera->SetFollow(virtualTarget->transform());
        framing = rig->AddComponent<engine::FramingBody>();
        shake = rig->AddComponent<CamrigShake>();

        engine::GameObject* death = engine::GameObject::Create("DeathCamera");
        death->transform()->SetPosition({0, 5, -40});
        deathCamera = death->AddComponent<engine::VirtualCamera>();

        // Inactive while wired, so it wakes with its references set, as from a scene file.
        engine::GameObject* go = engine::GameObject::Create("CameraController");
        go->SetActive(false);
        controller = go->AddComponent<CameraController>();
        controller->camera = engine::Ref<engine::Camera>(camera);
        controller->cameraBrain = engine::Ref<engine::CameraBrain>(brain);
        controller->defaultCamera = engine::Ref<engine::VirtualCamera>(defaultCamera);
        controller->deathCamera = engine::Ref<engine::VirtualCamera>(deathCamera);
        controller->virtualTarget = engine::Ref<engine::GameObject>(virtualTarget);
        go->SetActive(true);
    }

    static CameraSettingsData Settings() {
        CameraSettingsData s;
        s.distance = 20;
        s.zoom = 1;
        s.minZoom = 0.5f;
        s.maxZoom = 2;
        s.speed = 5;
        s.acceleration = 2;
        s.offset = {0.5f, 0.5f};
        return s;
    }

    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::GameObject* virtualTarget = nullptr;
    engine::VirtualCamera* defaultCamera = nullptr;
    engine::FramingBody* framing = nullptr;
    CamrigShake* shake = nullptr;
    engine::VirtualCamera* deathCamera = nullptr;
    CameraController* controller = nullptr;
};
