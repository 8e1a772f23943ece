/*
 * Passes the visibility of the renderer found in Awake on to two scene events. The flag is set
 * before the event is invoked, so a listener that asks IsVisible gets the new value.
 */
#include "game/world/triggers/VisibilityNotifier.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"

void VisibilityNotifier::Awake() {
    renderer = GetComponent<engine::Renderer>();
}

// Reports the current state again at each enable, changed or not; without a renderer nothing
// fires.
void VisibilityNotifier::OnEnable() {
    const engine::Renderer* r = renderer.get();
    if (!r) return;
    if (r->isVisible())
        OnBecameVisible();
    else
        OnBecameInvisible();
}

void VisibilityNotifier::OnBecameVisible() {
    isVisible = true;
    OnVisible.Invoke();
}

void VisibilityNotifier::OnBecameInvisible() {
    isVisible = false;
    OnInvisible.Invoke();
}

void VisibilityNotifier::Reflect(engine::TypeBuilder<VisibilityNotifier>& t) {
    t.Base<engine::Behaviour>()
        .Field("OnVisible", &VisibilityNotifier::OnVisible)
        .Field("OnInvisible", &VisibilityNotifier::OnInvisible);
}

REFLECT_TYPE(VisibilityNotifier);
