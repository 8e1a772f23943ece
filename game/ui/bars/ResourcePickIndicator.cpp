/*
 * Keeps a list of live badges, newest first, with their push subscriptions in a second list at the
 * same indexes. A gain either adds to a matching active badge or takes one from the pool, puts it
 * in front and restarts the slide. Badges beyond the limit are told to expire but stay listed
 * until they are pushed to the pool, when HandleElementPushed drops them. Disabling the column
 * returns them all at once.
 */
#include "game/ui/bars/ResourcePickIndicator.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/ui/bars/ResourcePickElement.h"
#include "game/ui/controls/UITime.h"

REFLECT_TYPE(ResourcePickIndicator);

void ResourcePickIndicator::Reflect(engine::TypeBuilder<ResourcePickIndicator>& t) {
    t.Base<RectTransformBehaviour>()
        .Field("elementsOffset", &ResourcePickIndicator::elementsOffset)
        .Field("maxElementsCount", &ResourcePickIndicator::maxElementsCount)
        .Field("moveCurve", &ResourcePickIndicator::moveCurve)
        .Field("pickPrefab", &ResourcePickIndicator::pickPrefab)
        .Inject("resourcesStorage", &ResourcePickIndicator::resourcesStorage);
}

void ResourcePickIndicator::HandleResourceChange(ResourceType resType, int, int delta) {
    if (delta <= 0) return;
    // Only badges within the limit can take more: adding to one beyond it would refill the timer
    // that CheckMoveElements emptied. A negative limit counts as 0, since the cast would make it a
    // huge size.
    const size_t searched = std::min(resIndicators.size(), static_cast<size_t>(std::max(maxElementsCount, 0)));
    for (size_t i = 0; i < searched; ++i) {
        ResourcePickElement* element = resIndicators[i];
        if (element->GetResourceType() == resType && element->IsActive()) {
            element->AddCount(delta);
            return;
        }
    }
    const ResourceData* data = resourcesStorage ? resourcesStorage->GetResourceData(resType) : nullptr;
    if (!data || !pickPrefab) return;
    auto* element = PoolManager::Pool(pickPrefab.get(), transform(), false);
    if (!element) return;
    // The slide never moves index 0, so the newest badge gets its place at the top here.
    if (engine::RectTransform* rect = element->RectTransform()) rect->SetAnchoredPosition({0, 0});
    element->Init(resType, delta, data->icon.get());
    resIndicators.insert(resIndicators.begin(), element);
    pushSubscriptions_.insert(pushSubscriptions_.begin(),
                              element->PushedToPool.Subscribe(this, &ResourcePickIndicator::HandleElementPushed));
    CheckMoveElements();
}

void ResourcePickIndicator::HandleElementPushed(ResourcePickElement* element) {
    auto it = std::find(resIndicators.begin(), resIndicators.end(), element);
    if (it == resIndicators.end()) return;
    const auto index = it - resIndicators.begin();
    // The badge will be reused and subscribed to again, so the old subscription must go, and its
    // id must be read before the erase shifts the list.
    element->PushedToPool.Unsubscribe(pushSubscriptions_[static_cast<size_t>(index)]);
    resIndicators.erase(it);
    pushSubscriptions_.erase(pushSubscriptions_.begin() + index);
}

void ResourcePickIndicator::CheckMoveElements() {
    if (slide_) StopRoutine(slide_);
    slide_ = {};
    // A lone badge already sits at the top and has nowhere to slide.
    if (resIndicators.size() < 2) return;
    // With a limit of 3 and four badges, index 3, the oldest, starts to hide.
    for (size_t i = static_cast<size_t>(std::max(maxElementsCount, 0)); i < resIndicators.size(); ++i)
        resIndicators[i]->ForceSpendLife();
    if (isActiveAndEnabled()) slide_ = StartRoutine(Slide());
}

engine::Routine ResourcePickIndicator::Slide() {
    const float duration = moveCurve.LastKeyTime();
    float progress = 0.0f;
    while (true) {
        const float fraction = std::clamp(moveCurve.Evaluate(progress), 0.0f, 1.0f);
        for (size_t i = 1; i < resIndicators.size(); ++i) {
            engine::RectTransform* rect = resIndicators[i]->RectTransform();
            if (!rect) continue;
            const engine::Vector2 target = elementsOffset * static_cast<float>(i);
            const engine::Vector2 from = rect->anchoredPosition();
            // The fraction applies to the distance still left, not to the whole path: at a steady
            // 0.5, a badge 100 away moves 50, then 25. A fraction of 1 puts it on its target.
            rect->SetAnchoredPosition(from + (target - from) * fraction);
        }
        if (progress >= duration) break;
        co_await engine::NextFrame();
        // Capped so that the last pass samples the curve at its last key, however long the frame
        // was.
        progress = std::min(duration, progress + UITime::DeltaTime());
    }
    slide_ = {};
}

void ResourcePickIndicator::OnDisable() {
    // Pushed from a copy: each push removes its badge from the list.
    const std::vector<ResourcePickElement*> shown = resIndicators;
    // Unsubscribed before the pushes, so HandleElementPushed does not run for them; the ids are
    // matched by index and must be read before the lists are cleared.
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->PushedToPool.Unsubscribe(pushSubscriptions_[i]);
    resIndicators.clear();
    pushSubscriptions_.clear();
    for (ResourcePickElement* element : shown) element->PushToPool();
}
