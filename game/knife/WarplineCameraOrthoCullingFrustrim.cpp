/*
 * Keeps a list of enabled components and, in the player's WarplineCulling step, gives each one's
 * camera a box-shaped culling matrix. OnEnable adds a component to the list once; OnDisable
 * removes it and resets the camera's culling matrix.
 */
#include "game/knife/WarplineCameraOrthoCullingFrustrim.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

REFLECT_TYPE(WarplineCameraOrthoCullingFrustrim);

void WarplineCameraOrthoCullingFrustrim::Reflect(engine::TypeBuilder<WarplineCameraOrthoCullingFrustrim>& t) {
    t.Base<engine::Behaviour>()
        .Field("camera", &WarplineCameraOrthoCullingFrustrim::camera)
        .Field("cullDistance", &WarplineCameraOrthoCullingFrustrim::cullDistance);
}

namespace {

std::vector<WarplineCameraOrthoCullingFrustrim*>& Active() {
    // The first call creates the list and registers the hook and the frame step, once for the
    // whole program. The reset hook empties the list so that the frame step does not follow
    // pointers to components of the old world.
    static auto* list = [] {
        auto* active = new std::vector<WarplineCameraOrthoCullingFrustrim*>();
        engine::World::AddResetHook([active] { active->clear(); });
        engine::Player::Get().AddSystem(engine::FrameOrder::WarplineCulling, [active] {
            for (auto* culling : *active) culling->ApplyCulling();
        });
        return active;
    }();
    return *list;
}

}  // namespace

// With d = 100, a point 40 ahead of the camera moves to depth 90 and is kept, while one 60 ahead
// moves to 110 and falls outside.
engine::Matrix4x4 WarplineCameraOrthoCullingFrustrim::CullingMatrix(const engine::Camera& camera, float d) {
    // The box takes view depths near..d; our view space looks down +z, so shifting by +d/2
    // puts the camera at the box's centre (from d/2 behind it to d/2 ahead).
    return engine::Matrix4x4::Ortho(-d, d, -d, d, 0.001f, d) *
           engine::Matrix4x4::Translate(engine::Vector3(0.0f, 0.0f, 0.5f * d)) * camera.worldToCameraMatrix();
}

void WarplineCameraOrthoCullingFrustrim::ApplyCulling() {
    if (camera) camera->SetCullingMatrix(CullingMatrix(*camera, cullDistance));
}

void WarplineCameraOrthoCullingFrustrim::OnEnable() {
    auto& active = Active();
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void WarplineCameraOrthoCullingFrustrim::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    if (camera) camera->ResetCullingMatrix();
}
