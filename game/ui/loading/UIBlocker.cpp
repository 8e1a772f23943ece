/*
 * Dims graphics reversibly: the first Block records each graphic's color and touch flag, Redraw
 * derives the shown look from that record, and OnDisable writes the record back.
 */
#include "game/ui/loading/UIBlocker.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Graphic.h"

REFLECT_TYPE(UIBlocker);

void UIBlocker::Reflect(engine::TypeBuilder<UIBlocker>& t) {
    t.Base<engine::Behaviour>().Field("color", &UIBlocker::color);
}

void UIBlocker::Block(engine::Color tint) {
    color = tint;
    if (!collected_) {
        collected_ = true;
        for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>())
            graphicsData.push_back({graphic, {graphic->color(), graphic->raycastTarget()}});
        if (graphicsData.empty()) {
            engine::Destroy(this);
            return;
        }
    }
    // Redraw multiplies the recorded color, not the shown one, so repeated blocks do not add up: a
    // red of 0.8 under a tint of 0.5 shows 0.4, and a second Block with 0.5 gives 0.4 again.
    Redraw();
}

void UIBlocker::OnDisable() {
    for (const Entry& entry : graphicsData) {
        if (engine::Graphic* graphic = entry.graphic.get()) {
            graphic->SetColor(entry.data.color);
            graphic->SetRaycastTarget(entry.data.raycastTarget);
        }
    }
    graphicsData.clear();
    engine::Destroy(this);
}

void UIBlocker::Redraw() {
    for (const Entry& entry : graphicsData) {
        if (engine::Graphic* graphic = entry.graphic.get()) {
            graphic->SetColor(entry.data.color * color);
            graphic->SetRaycastTarget(false);
        }
    }
}
