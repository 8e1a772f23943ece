/*
 * Keeps a row of pooled hearts at a wanted length and colours the first k as active. Show sets the
 * length and SetCount the colours, so call SetCount after Show to give newly pooled hearts their
 * state.
 */
#include "game/ui/hud/HeartsIndicator.h"

#include "game/core/PoolManager.h"
#include "game/ui/hud/HeartIndicator.h"

void HeartsIndicator::Show(int n) {
    Open();
    std::erase_if(hearts, [](const engine::Ref<HeartIndicator>& h) { return !h; });
    // The empty check matters for a negative n, where 0 > n would keep the loop going.
    while (static_cast<int>(hearts.size()) > n && !hearts.empty()) {
        if (HeartIndicator* heart = hearts.front().get()) heart->PushToPool();
        hearts.erase(hearts.begin());
    }
    while (static_cast<int>(hearts.size()) < n && heartResource) {
        auto* heart = PoolManager::Pool<HeartIndicator>(heartResource.get(), transform(), false);
        if (!heart) return;
        heart->transform()->SetAsLastSibling();
        hearts.emplace_back(heart);
    }
}

void HeartsIndicator::SetCount(int k) {
    for (size_t i = 0; i < hearts.size(); ++i)
        if (HeartIndicator* heart = hearts[i].get()) heart->SetActive(static_cast<int>(i) < k);
}

void HeartsIndicator::Reflect(engine::TypeBuilder<HeartsIndicator>& t) {
    t.Base<UIWindow>().Field("heartResource", &HeartsIndicator::heartResource);
}

REFLECT_TYPE(HeartsIndicator);
