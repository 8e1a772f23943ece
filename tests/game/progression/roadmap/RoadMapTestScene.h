/*
 * Gives road-map tests a small scene made in code, with helpers that turn a button into a screen
 * point and send scripted touches there. A test calls Build first, then hands the result of
 * MakeSet to the controller's Init, and from then on acts through Tap or the script. Objects with
 * game components are put together while inactive and switched on once their fields are filled, so
 * the components wake up fully wired. The fixture keeps plain pointers to the scene objects but
 * owns the level set.
 */
#pragma once
// A road-map scene for the tests: a camera looking ahead and down along z, its controls, the
// controller, and level buttons with colliders laid along z (made out of z order, so the
// controller's sort is what orders them), plus a level set of any size.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/roadmap/RoadMapButton.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/roadmap/RoadMapControls.h"
#include "game/world/objects/WarplineToonShaderData.h"
#include "tests/support/TestWorld.h"

namespace roadmap_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kSpacing = 10.0f;  // z between buttons
constexpr float kFocus = 15.0f;    // the camera stands this far before its focus

class RoadMapTest : public testing_support::TestWorld {
protected:
    // `buttons` buttons at z = 10, 20, ...; the controls and controller wired to them.
    void Build(int buttons) {
        // Empties the list only; objects from an earlier Build are not destroyed here, so a test
        // should build once.
        made.clear();
        GameObject* cameraObject = GameObject::Create("RoadMapCamera");
        // From height 8 and pitched down 30 degrees, the middle of the view meets the ground about
        // 13.9 units ahead, close to the focus distance of 15.
        cameraObject->transform()->SetPositionAndRotation({0, 8, -kFocus},
                                                          engine::Quaternion::Euler(30, 0, 0));
        camera = cameraObject->AddComponent<engine::Camera>();

        // Stays inactive until the end of Build, because the controls and the controller need
        // their references and the buttons in place when they wake.
        GameObject* rig = Inactive("Rig");
        controls = rig->AddComponent<RoadMapControls>();
        controls->camera = camera;
        controls->acceleration = 10.0f;
        // The drag threshold scales with this distance: 0.1 of 10 is the 1 unit that the tap and
        // drag test relies on.
        controls->inputPlaneDistance = 10.0f;
        // The bounds test expects these two limits by value, so change them together with it.
        controls->minZpos = -50.0f;
        controls->maxZpos = 100.0f;
        controller = rig->AddComponent<RoadMapController>();
        controller->camControls = controls;
        controller->camera = camera;
        highlight = GameObject::Create("Highlight");
        press = GameObject::Create("Press");
        controller->highlightObject = highlight;
        controller->pressObject = press;
        GameObject* root = GameObject::Create("Buttons");
        controller->buttonsRoot = root->transform();
        // Made last first: the controller must sort them by z.
        for (int i = buttons - 1; i >= 0; --i) MakeButton(root, i);
        // Turns creation order back into level order: Build(3) makes buttons 2, 1, 0, and after
        // this made[0] is button 0. The children of the root keep their reversed order.
        std::reverse(made.begin(), made.end());
        rig->SetActive(true);
    }

    // A set of n levels "L0".. with the first `completed` of them completed.
    LevelsData* MakeSet(int n, int completed = 0) {
        // Replaces the set from an earlier call and frees it, so pointers to that set or its
        // levels must no longer be used.
        set = std::make_unique<LevelsData>();
        set->SetName("Jungle");
        for (int i = 0; i < n; ++i) {
            LevelData level;
            level.id = "L" + std::to_string(i);
            level.masterLevel = "S" + std::to_string(i);
            // With n = 6 and completed = 5, levels 0 to 4 are completed and level 5 is not. The
            // default of 0 completes none.
            level.isCompleted = i < completed;
            set->data.push_back(level);
        }
        return set.get();
    }

    // The index is not checked; it must lie between 0 and one less than the number passed to
    // Build.
    RoadMapButton* MadeButton(int i) const { return made[static_cast<size_t>(i)]; }
    // Counts from one spacing, not from zero: button 0 is at z 10 and button 4 at z 50.
    static float ButtonZ(int i) { return kSpacing * static_cast<float>(i + 1); }
    float CameraZ() const { return camera->transform()->position().z; }
    // Uses the bent projection, so the point is where the button is drawn. It drops the depth and
    // holds only for the current camera, so ask again after the camera or the bend changes.
    Vector2 ScreenOf(const RoadMapButton* button) const {
        const Vector3 s = camera->BentWorldToScreenPoint(button->transform()->position());
        return {s.x, s.y};
    }
    // Runs two frames after queuing the touch, so the outcome can be checked on the next line.
    void Tap(Vector2 at) {
        script.Next().Tap(at);
        Frames(2);
    }
    // Adding 0.5 rounds to the nearest frame; without it a product just under a whole number would
    // lose a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::Camera* camera = nullptr;
    RoadMapControls* controls = nullptr;
    RoadMapController* controller = nullptr;
    GameObject* highlight = nullptr;
    GameObject* press = nullptr;
    std::unique_ptr<LevelsData> set;
    engine::ScriptedInput script;
    const engine::Color normal{1, 1, 1, 1}, selected{1, 0.8f, 0.2f, 1}, glow{1, 1, 1, 0.6f};

private:
    static GameObject* Inactive(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    void MakeButton(GameObject* root, int i) {
        GameObject* go = Inactive("Button" + std::to_string(i));
        go->transform()->SetParent(root->transform());
        // Set after parenting, as a world position. Even buttons go to x -1 and odd ones to x 1,
        // so the road zigzags.
        go->transform()->SetPosition({(i % 2 == 0) ? -1.0f : 1.0f, 0, ButtonZ(i)});
        // The collider matches the mesh, so what can be hit is what is seen. At 3 deep and 10
        // apart, neighbours leave a gap of 7 along z.
        go->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 3});
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Box({3, 1, 3}));
        go->AddComponent<engine::MeshRenderer>();
        auto* colorizer = go->AddComponent<WarplineToonShaderData>();
        auto* button = go->AddComponent<RoadMapButton>();
        GameObject* active = GameObject::Create("Active");
        active->transform()->SetParent(go->transform());
        GameObject* disabled = GameObject::Create("Disabled");
        disabled->transform()->SetParent(go->transform());
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform());
        GameObject* anim = GameObject::Create("Anim");
        anim->transform()->SetParent(go->transform());
        button->activeObject = active;
        button->disabledObject = disabled;
        button->levelIndexLabel = label->AddComponent<engine::TextMesh>();
        button->activeButtonColorizer = colorizer;
        button->normalColor = normal;
        button->selectColor = selected;
        button->highlightColor = glow;
        button->highlightAnimationSpeed = 2.0f;
        button->animRoot = anim->transform();
        button->normalPosition = {0, 0, 0};
        button->pressedPosition = {0, -0.3f, 0};
        button->animationSpeed = 5.0f;
        // Only now, with its references and colours filled in, does the button wake.
        go->SetActive(true);
        made.push_back(button);
    }

    std::vector<RoadMapButton*> made;
};

}  // namespace roadmap_test
