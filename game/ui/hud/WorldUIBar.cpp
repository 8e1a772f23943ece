/*
 * Sizes a health bar from a fraction, places it at an anchor and animates the part just lost.
 * SetAnchorPosition picks the transform to follow and a fixed world offset, which Place applies at
 * once and again in LateUpdate for dynamic anchors. SetValue resizes the health and may start the
 * burn routine, whose running flag also decides whether a delayed return to the pool has to wait.
 */
#include "game/ui/hud/WorldUIBar.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/ui/hud/WorldUIBarAnchor.h"

namespace {

constexpr float kMaxRealStep = 0.05f;  // interface time advances at most this per frame

// Searches depth first and returns the first marker found, so one on the object itself wins over
// any below it. Inactive children are skipped with their whole subtree.
WorldUIBarAnchor* FindAnchor(engine::GameObject* object) {
    if (auto* own = object->GetComponent<WorldUIBarAnchor>()) return own;
    for (engine::Transform* child : object->transform()->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (auto* found = FindAnchor(child->gameObject())) return found;
    }
    return nullptr;
}

}  // namespace

void WorldUIBar::SetAnchorPosition(engine::GameObject* object, bool dynamic) {
    isDynamic = dynamic;
    if (!object) {
        anchor = nullptr;
        hadAnchor = false;
        return;
    }
    if (WorldUIBarAnchor* marker = FindAnchor(object)) {
        engine::Transform* root = marker->Root();
        // The marker's local offset is turned into world axes once, here; later turns or scaling
        // of the root do not change it.
        const engine::Vector3 world = root->TransformVector(marker->Offset());
        anchor = root;
        offset = {world.x, world.y};
    } else {
        anchor = object->transform();
        offset = {0.0f, 0.0f};
    }
    hadAnchor = true;
    Place();
}

void WorldUIBar::Place() {
    const engine::Transform* target = anchor.get();
    if (!target) return;
    const engine::Vector3 p = target->position();
    transform()->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
}

void WorldUIBar::SetValue(float v) {
    value = v;
    SetVisible(v < 1.0f);
    engine::SpriteRenderer* health = bar.get();
    if (!health) return;
    // The old width has to be read before SetSize, since the burn slice is as wide as the
    // difference.
    const float oldWidth = health->size().x;
    const engine::Vector2 size = ProgressToBarSize(v);
    health->SetSize(size);
    if (engine::SpriteRenderer* burn = burnBar.get()) {
        const engine::Vector3 local = burn->transform()->localPosition();
        // The slice is moved to start where the shortened health ends, even when a burn is already
        // running.
        burn->transform()->SetLocalPosition({size.x + health->transform()->localPosition().x, local.y, 0.0f});
    }
    // With a full width of 10, a drop from 1.0 to 0.7 gives a slice 3 wide. Healing gives a
    // negative value and no burn. At zero health the burn skips its delay.
    const float shrink = oldWidth - size.x;
    if (shrink > 0.0f && !burnAnimationPlaying && gameObject()->activeInHierarchy())
        burnRoutine = StartRoutine(BurnAnimation(shrink, v > 0.0f));
}

engine::Vector2 WorldUIBar::ProgressToBarSize(float progress) const {
    const float full = back ? back->size().x : 0.0f;
    const float height = bar ? bar->size().y : 0.0f;
    // A background 2.2 wide with an indent of 0.2 gives a width of 1.0 at half health. Clamping
    // keeps fractions outside 0 to 1 within the bar.
    return {(full - indent) * engine::Mathf::Clamp01(progress), height};
}

void WorldUIBar::SetColor(engine::Color color) {
    if (bar) bar->SetColor(color);
}

void WorldUIBar::SetVisible(bool visible) {
    if (bar) bar->SetEnabled(visible);
    if (back) back->SetEnabled(visible);
}

void WorldUIBar::PushToPool() {
    anchor = nullptr;
    hadAnchor = false;
    isDynamic = false;
    // A pending delayed return is cleared so that it cannot carry over into the bar's next use.
    pushToPoolAfterAnimation = false;
    if (burnBar) burnBar->SetEnabled(false);
    PoolableBehaviour::PushToPool();
}

void WorldUIBar::PushToPoolAfterAnimation() {
    if (!burnAnimationPlaying)
        PushToPool();
    else
        pushToPoolAfterAnimation = true;
}

void WorldUIBar::LateUpdate() {
    if (!hadAnchor) return;
    const engine::Transform* target = anchor.get();
    // An anchor destroyed or put back in its own pool takes the bar home.
    if (!target || !target->gameObject()->activeInHierarchy()) {
        PushToPool();
        return;
    }
    if (isDynamic) Place();
}

void WorldUIBar::OnDisable() {
    // Without this reset a burn cut short would leave the flag set, blocking later burns and
    // making PushToPoolAfterAnimation wait for an end that never comes.
    burnAnimationPlaying = false;  // the routine dies with the object
}

engine::Routine WorldUIBar::BurnAnimation(float burnSize, bool delay) {
    burnAnimationPlaying = true;
    engine::SpriteRenderer* burn = burnBar.get();
    const float height = bar ? bar->size().y : 0.0f;
    if (burn) {
        burn->SetEnabled(true);
        burn->SetSize({burnSize, height});
    }
    if (delay) co_await engine::WaitForSecondsRealtime(burnAnimationDelay);
    float p = 0.0f;
    while (p <= 1.0f) {
        // Each step starts from the current width, not the first one, so the shrinking compounds:
        // at steps of 0.1, a width of 10 goes to 10, 9, then 7.2.
        if (burn && bar) burn->SetSize({engine::Mathf::Lerp(burn->size().x, 0.0f, p), bar->size().y});
        // The cap keeps a long frame from skipping the burn: at speed 2, p grows by at most 0.1
        // per frame.
        p += std::min(engine::Time::unscaledDeltaTime, kMaxRealStep) * burnAnimationSpeed;
        co_await engine::NextFrame();
    }
    if (burn) burn->SetEnabled(false);
    burnAnimationPlaying = false;
    // This comes after the flag is cleared and the slice hidden, so the bar returns with its burn
    // finished.
    if (pushToPoolAfterAnimation) PushToPool();
}

void WorldUIBar::Reflect(engine::TypeBuilder<WorldUIBar>& t) {
    t.Base<PoolableBehaviour>()
        .Field("back", &WorldUIBar::back)
        .Field("bar", &WorldUIBar::bar)
        .Field("burnBar", &WorldUIBar::burnBar)
        .Field("indent", &WorldUIBar::indent)
        .Field("burnAnimationDelay", &WorldUIBar::burnAnimationDelay)
        .Field("burnAnimationSpeed", &WorldUIBar::burnAnimationSpeed);
}

REFLECT_TYPE(WorldUIBar);
