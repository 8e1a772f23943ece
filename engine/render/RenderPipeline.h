#pragma once
// RenderPipeline: the cameras and renderers of the running scenes. Each frame
// (Render phase, before the backend draws) it culls every renderer against every
// enabled camera and tells objects whose renderers came into or went out of
// every view (OnBecameVisible / OnBecameInvisible); it builds what each camera sees.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderContext.h"
#include "engine/runtime/Component.h"

namespace engine {

class Camera;
class Renderer;

class RenderPipeline {
public:
    static RenderPipeline& Get();

    // Enabled cameras in the order they were enabled; renderers of active objects.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);

    // Renderers prepare their frame, every camera culls, visibility changes are announced.
    void Cull();
    // Whether camera draws renderer: enabled, on a layer in the camera's mask, and inside
    // its culling matrix.
    static bool IsVisibleTo(const Camera& camera, const Renderer& renderer);
    // What camera sees: its clear, then its renderers back to front.
    void DrawCamera(const Camera& camera, DrawList& out);
    // Every enabled camera that draws to the screen, lowest depth first.
    void DrawScreen(DrawList& out);
    // Enabled cameras that draw into a texture (toTextures) or onto the screen, lowest depth first.
    void CamerasByDepth(std::vector<Camera*>& out, bool toTextures) const;

private:
    RenderPipeline() = default;
    void Install();
    static bool Draws(const Camera& camera, const Frustum& frustum, const Renderer& renderer);
    void Announce();

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Frustum> frusta_;
    std::vector<Ref<Renderer>> changed_;
    std::vector<Ref<Behaviour>> listeners_;
    std::vector<Camera*> sorted_;
    RenderContext context_;
    bool installed_ = false;
};

}  // namespace engine
