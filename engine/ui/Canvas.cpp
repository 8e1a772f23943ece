/*
 * Keeps the list of enabled canvases and fits each root canvas to the screen. OnEnable adds the
 * canvas to the shared list and fits it at once; OnDisable takes it out, and a world reset empties
 * the list. FitToScreen combines the screen size with scaleFactor(), so it has to run again after
 * either changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> list;
    static const bool hooked = [] {
        World::AddResetHook([] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Base<UIBehaviour>()
        .Field("renderMode", &Canvas::renderMode_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("scaleFactor", &Canvas::scaleFactor_);
}
REFLECT_TYPE(Canvas);

// An enabled CanvasScaler wins over the stored factor; a disabled one is ignored.
float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return scaler->ComputeScale(ScreenSize());
    return scaleFactor_;
}

// Zero, negative and NaN factors all become 1.
void Canvas::SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
}

// Climbs to the top of the hierarchy, each canvas found replacing the last, so the highest wins;
// without one above, it is this canvas.
Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) top = c;
    return top;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 screen = ScreenSize();
    float scale = scaleFactor();
    // Protects the division below: the factor may come from ComputeScale or a reflected field,
    // neither of which passes through SetScaleFactor.
    if (scale <= 0.0f) scale = 1.0f;
    // A 1920x1080 screen at scale 2 gives a 960x540 rect, drawn at twice its size around (960,
    // 540).
    Vector2 size = screen / scale;
    Vector3 scale3{scale, scale, 1.0f};
    Vector3 center{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    // Each write is skipped when the value already matches exactly, so repeated calls leave an
    // unchanged rect alone.
    if (!Same(rt->anchorMin(), Vector2::zero()) || !Same(rt->anchorMax(), Vector2::zero()))
        rt->SetAnchors(Vector2::zero(), Vector2::zero());
    if (!Same(rt->pivot(), {0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!Same(rt->sizeDelta(), size)) rt->SetSizeDelta(size);
    if (!Same(rt->localScale(), scale3)) rt->SetLocalScale(scale3);
    if (!Same(rt->position(), center)) rt->SetPosition(center);
}

// This is the live list: enabling or disabling a canvas while iterating over it invalidates the
// iterators.
const std::vector<Ref<Canvas>>& Canvas::enabledCanvases() { return Registry(); }

void Canvas::OnEnable() {
    UISystem::EnsureRegistered();
    auto& list = Registry();
    if (std::none_of(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return r.get() == this; }))
        list.emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    auto& list = Registry();
    // Also sweeps out refs that have become empty.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; }),
               list.end());
}

}  // namespace engine
