/*
 * Shows the player's swipe as markers placed between two interface points, driven by events of the
 * input system. A start event shows the markers and lays them out, progress lays them out again,
 * and an end or cancel hides them. Separately, the restriction events take a
 * SwipeRestrictionVisualizer from the pool, set it up and later give it back. The subscriptions
 * are made in OnEnable, so inputSystem has to be set by then.
 */
#include "game/knife/SwipeVisualizer.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"
#include "game/core/ScriptableResource.h"
#include "game/knife/BaseInputSystem.h"
#include "game/knife/SwipeRestrictionVisualizer.h"

void SwipeVisualizer::OnEnable() {
    BaseInputSystem* input = inputSystem.get();
    if (!input) return;
    SubscribeWhileEnabled(input->InputStarted, &SwipeVisualizer::Show);
    SubscribeWhileEnabled(input->InputProgress, &SwipeVisualizer::Redraw);
    SubscribeWhileEnabled(input->InputEnded, &SwipeVisualizer::Hide);
    SubscribeWhileEnabled(input->InputCancelled, &SwipeVisualizer::HandleInputCancel);
    SubscribeWhileEnabled(input->InputRestrictionEnabled, &SwipeVisualizer::HandleInputRestrictionEnabled);
    SubscribeWhileEnabled(input->InputRestrictionDisabled, &SwipeVisualizer::HandleInputRestrictionDisable);
}

void SwipeVisualizer::OnDisable() {
    // A display left shown would stay out of its pool and keep listening to the input.
    HandleInputRestrictionDisable();
}

void SwipeVisualizer::Show(engine::Vector2 start, engine::Vector2 end) {
    SetVisible(true);
    Redraw(start, end);
}

void SwipeVisualizer::Hide(engine::Vector2, engine::Vector2) {
    SetVisible(false);
}

void SwipeVisualizer::HandleInputCancel(engine::Vector2, engine::Vector2) {
    SetVisible(false);
}

void SwipeVisualizer::SetVisible(bool visible) {
    for (engine::RectTransform* marker : {startPoint.get(), endPoint.get()})
        if (marker) marker->gameObject()->SetActive(visible);
    for (const auto& p : points)
        if (engine::RectTransform* marker = p.get()) marker->gameObject()->SetActive(visible);
}

// Projects both swipe ends to the interface, moves the end markers there, then spreads the row
// over the stretch left after the two offsets. With ends at x = 0 and 100, offsets 10 and 20 and
// three markers, the row runs from 10 to 80 and the markers sit at 10, 45 and 80.
void SwipeVisualizer::Redraw(engine::Vector2 start, engine::Vector2 end) {
    engine::RectTransform* s = startPoint.get();
    engine::RectTransform* e = endPoint.get();
    const IWorldToUIPoint* ui = uiController.get();
    if (!s || !e || !ui) return;
    const engine::Vector3 a = ui->TransformPointFromWorldSpaceToUI({start.x, start.y, 0.0f});
    const engine::Vector3 b = ui->TransformPointFromWorldSpaceToUI({end.x, end.y, 0.0f});
    s->SetPosition({a.x, a.y, s->position().z});
    e->SetPosition({b.x, b.y, e->position().z});
    // These are read only after SetPosition has moved the ends, because the offsets and the row
    // are worked out in anchored coordinates.
    const engine::Vector2 S = s->anchoredPosition();
    const engine::Vector2 E = e->anchoredPosition();
    const engine::Vector2 v = E - S;
    const engine::Vector2 u = v.normalized();
    const engine::Vector2 A = S + u * startOffset;
    const engine::Vector2 B = E - u * endOffset;
    // The free length, held between 0 and 1, doubles as the markers' scale. With offsets 10 and
    // 20, a swipe of length 30 or less gives 0 and the row vanishes, 30.5 gives half size, and 31
    // or more gives full size. The zero scale also covers short swipes, where A would lie past B.
    const float f = std::clamp(v.magnitude() - startOffset - endOffset, 0.0f, 1.0f);
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* marker = points[i].get();
        if (!marker) continue;
        // A single marker sits at the start of the row instead of dividing by zero.
        const float k = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        marker->SetAnchoredPosition(A + (B - A) * k);
        marker->SetLocalScale({f, f, 0.0f});
    }
}

void SwipeVisualizer::HandleInputRestrictionEnabled(engine::Vector2 start, engine::Vector2 end) {
    // A second restriction while one is shown reuses the same display; its Init drops the old
    // subscriptions and takes the new points.
    if (!restrictionVisualizer)
        restrictionVisualizer =
            PoolManager::Pool<SwipeRestrictionVisualizer>(restrictionVisualizerPrefab.get(), transform(), false);
    if (SwipeRestrictionVisualizer* shown = restrictionVisualizer.get()) shown->Init(inputSystem.get(), start, end);
}

void SwipeVisualizer::HandleInputRestrictionDisable() {
    if (SwipeRestrictionVisualizer* shown = restrictionVisualizer.get()) shown->Dispose();
    // Dropping the reference makes a repeated call do nothing and makes the next restriction ask
    // the pool again, rather than drive an object already given back.
    restrictionVisualizer = nullptr;
}

void SwipeVisualizer::Reflect(engine::TypeBuilder<SwipeVisualizer>& t) {
    t.Base<engine::Behaviour>()
        .Field("startPoint", &SwipeVisualizer::startPoint)
        .Field("endPoint", &SwipeVisualizer::endPoint)
        .Field("points", &SwipeVisualizer::points)
        .Field("startOffset", &SwipeVisualizer::startOffset)
        .Field("endOffset", &SwipeVisualizer::endOffset)
        .Field("restrictionVisualizerPrefab", &SwipeVisualizer::restrictionVisualizerPrefab)
        .Inject("inputSystem", &SwipeVisualizer::inputSystem)
        .Inject("uiController", &SwipeVisualizer::uiController);
}

REFLECT_TYPE(SwipeVisualizer);
