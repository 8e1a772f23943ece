/*
 * Holds pooled check marks in list order and ticks them from the front. Init fills the row, Open
 * replays it, Redraw raises the number of ticks, and Close gives the marks back, so the row needs
 * a new Init before it is shown again.
 */
#include "game/ui/hud/LevelTaskCompletionUI.h"

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/ui/hud/CheckIndicatorElement.h"

void LevelTaskCompletionUI::Init(int n) {
    if (!checkPrefab) return;
    for (int i = 0; i < n; ++i) {
        auto* check = PoolManager::Pool<CheckIndicatorElement>(checkPrefab.get(), transform(), false);
        if (!check) return;
        check->transform()->SetAsLastSibling();
        check->SetChecked(false, false);
        checks.emplace_back(check);
    }
}

void LevelTaskCompletionUI::Open() {
    UIWindow::Open();
    // Passing each mark its own state changes no tick and just starts its tween.
    for (const auto& check : checks)
        if (check) check->SetChecked(check->IsChecked(), true);
}

void LevelTaskCompletionUI::Redraw(int k) {
    // Ticks are added here, not taken away: with 2 ticked, k = 3 ticks the third, while k = 1
    // changes nothing.
    for (size_t i = 0; i < checks.size() && static_cast<int>(i) < k; ++i) {
        CheckIndicatorElement* check = checks[i].get();
        if (!check || check->IsChecked()) continue;
        check->SetChecked(true, true);
        engine::AudioEngine::PostEvent(SoundIds::EVENTS::CHECKICON_SET_ACTIVE, gameObject());
    }
}

void LevelTaskCompletionUI::Clear() {
    for (const auto& check : checks)
        if (check) check->PushToPool();
    checks.clear();
}

void LevelTaskCompletionUI::Close() {
    UIWindow::Close();
    Clear();
}

void LevelTaskCompletionUI::Reflect(engine::TypeBuilder<LevelTaskCompletionUI>& t) {
    t.Base<UIWindow>().Field("checkPrefab", &LevelTaskCompletionUI::checkPrefab);
}

REFLECT_TYPE(LevelTaskCompletionUI);
