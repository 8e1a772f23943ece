/*
 * Decides when a subclass's Refresh runs: directly in Awake, later through a single pending
 * routine that a new size change replaces.
 */
#include "game/ui/screen/SafeAreaBaseBehaviour.h"

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"

engine::Rect SafeAreaBaseBehaviour::GetSafeArea() {
    return engine::Screen::safeArea();
}

engine::RectTransform* SafeAreaBaseBehaviour::rect() {
    if (!rectTransform_) rectTransform_ = rectTransform();
    return rectTransform_;
}

void SafeAreaBaseBehaviour::Awake() {
    engine::UIBehaviour::Awake();
    Refresh();
}

void SafeAreaBaseBehaviour::OnRectTransformDimensionsChange() {
    if (!gameObject()->activeInHierarchy()) return;
    StopRoutine(pendingRefresh_);
    pendingRefresh_ = StartRoutine(RefreshNextFrame());
}

engine::Routine SafeAreaBaseBehaviour::RefreshNextFrame() {
    co_await engine::NextFrame();
    // Cleared before Refresh, so a size change caused by the refit itself starts a new wait
    // instead of stopping this running routine.
    pendingRefresh_ = {};
    Refresh();
}
