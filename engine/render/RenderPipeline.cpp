/*
 * Keeps lists of cameras and renderers and compares them each frame to find which renderers came
 * into or left view. Cull lets the renderers prepare, tests them against one frustum per camera
 * and passes those whose state flipped to Announce, which calls the behaviours. Drawing does not
 * reuse that result: DrawCamera runs the same Draws test again for its own camera. The lists hold
 * raw pointers, so cameras and renderers have to be removed before they are destroyed.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

namespace engine {

RenderPipeline& RenderPipeline::Get() {
    // Never destroyed: renderers may still unregister while the process exits.
    static auto* pipeline = new RenderPipeline();
    return *pipeline;
}

void RenderPipeline::Install() {
    // Both Add methods come through here, so the flag keeps the system and the hook from being
    // registered more than once.
    if (installed_) return;
    installed_ = true;
    Player::Get().AddSystem(FrameOrder::RenderCulling, [] { Get().Cull(); });
    World::AddResetHook([] {
        auto& p = Get();
        p.cameras_.clear();
        p.renderers_.clear();
        p.changed_.clear();
    });
}

void RenderPipeline::AddCamera(Camera* camera) {
    Install();
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderPipeline::RemoveCamera(Camera* camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

void RenderPipeline::AddRenderer(Renderer* renderer) {
    Install();
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end()) renderers_.push_back(renderer);
}

void RenderPipeline::RemoveRenderer(Renderer* renderer) {
    auto it = std::find(renderers_.begin(), renderers_.end(), renderer);
    // Deactivation, removal and destruction of a renderer all lead here, so a renderer that is
    // already gone from the list is normal.
    if (it == renderers_.end()) return;
    renderers_.erase(it);
    // It comes back unseen, so it is announced again once a camera sees it.
    renderer->visible_ = false;
}

bool RenderPipeline::Draws(const Camera& camera, const Frustum& frustum, const Renderer& renderer) {
    if (!renderer.enabled()) return false;
    int layer = renderer.gameObject()->layer();
    // Bit n of the mask stands for layer n: with mask 5 (binary 101), layer 2 shifts down to 1 and
    // is drawn, while layer 1 gives 2, whose low bit is 0.
    if (((static_cast<unsigned>(camera.cullingMask()) >> layer) & 1u) == 0) return false;
    const WorldBend& bend = camera.bend();
    if (!bend.enabled) return frustum.Intersects(renderer.bounds());
    // The bend depends on the camera's position, so the box has to be bent anew for each camera.
    return frustum.Intersects(bend.Bend(renderer.bounds(), camera.transform()->position()));
}

bool RenderPipeline::IsVisibleTo(const Camera& camera, const Renderer& renderer) {
    return Draws(camera, Frustum::FromMatrix(camera.cullingMatrix()), renderer);
}

void RenderPipeline::Cull() {
    // Index walks: a renderer may add or remove others while it prepares.
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->PrepareFrame();
    // Built after the prepare walk, so cameras added there are included; frusta_[c] must stay
    // paired with cameras_[c] for the test below.
    frusta_.clear();
    for (auto* camera : cameras_) frusta_.push_back(Frustum::FromMatrix(camera->cullingMatrix()));
    changed_.clear();
    for (auto* r : renderers_) {
        bool seen = false;
        for (size_t c = 0; c < cameras_.size() && !seen; ++c) seen = Draws(*cameras_[c], frusta_[c], *r);
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        // Held as a Ref because a handler run for an earlier entry may destroy this renderer;
        // Announce then skips it.
        changed_.push_back(Ref<Renderer>(r));
    }
    Announce();
}

void RenderPipeline::Announce() {
    // After the walk: handlers may destroy or create renderers and cameras.
    for (size_t i = 0; i < changed_.size(); ++i) {
        Renderer* r = changed_[i].get();
        if (!r) continue;
        // Copied first: a handler may deactivate the renderer, which clears visible_, and the
        // remaining listeners should still get the same message.
        const bool visible = r->visible_;
        // Handles first: a handler may destroy the object and every behaviour on it.
        listeners_.clear();
        for (const auto& c : r->gameObject()->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners_.emplace_back(b);
        for (const auto& listener : listeners_) {
            Behaviour* b = listener.get();
            if (!b) continue;
            if (visible) b->OnBecameVisible();
            else b->OnBecameInvisible();
        }
    }
    changed_.clear();
    listeners_.clear();
}

void RenderPipeline::DrawCamera(const Camera& camera, DrawList& out) {
    const Frustum frustum = Frustum::FromMatrix(camera.cullingMatrix());
    context_.Begin(camera);
    for (auto* r : renderers_)
        if (Draws(camera, frustum, *r)) r->Draw(context_);
    auto flags = camera.clearFlags();
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
        Rect pr = camera.pixelRect();
        // The camera's rectangle counts y from the bottom and the draw list from the top: with a
        // target 960 high, y 100 and height 200 give a top edge of 660.
        out.AddClear({pr.x, camera.targetHeight() - (pr.y + pr.height), pr.width, pr.height}, camera.backgroundColor());
    }
    // The renderers drew into the context, which gets the list only here, so the clear added above
    // comes before them.
    context_.End(out);
}

void RenderPipeline::CamerasByDepth(std::vector<Camera*>& out, bool toTextures) const {
    out.clear();
    for (auto* c : cameras_)
        if ((c->targetTexture() != nullptr) == toTextures) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}

void RenderPipeline::DrawScreen(DrawList& out) {
    CamerasByDepth(sorted_, false);
    for (auto* camera : sorted_) DrawCamera(*camera, out);
}

}  // namespace engine
