#pragma once
// The boss display: the boss's name and health slider, and its entrance, during which the game
// is paused silently. The fight reaches it through FightStarted, ProgressChanged and FightEnded;
// until a fight is bound, every boss part is optional.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/ui/Text.h"
#include "game/ui/bars/AnimatedSlider.h"
#include "game/ui/windows/UIWindow.h"

class BossPresentationScreen;
class GameController;
class LocalizationManager;

class BossGameUI : public UIWindow {
public:
    engine::Ref<BossPresentationScreen> bossPresentationUI;
    engine::Ref<AnimatedSlider> hpSlider;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<LocalizationManager> localizationManager;  // injected
    engine::Ref<GameController> gameController;            // injected

    // Opens for a boss: its name key (its data asset's name) and its model's resource path.
    void Open(const std::string& bossNameKey, const std::string& uiPrefabResourcePath);
    void Close() override;
    void Unload() { Close(); }
    void SetHealthUiActive(bool active);

    // What the fight raises.
    void FightStarted();
    void ProgressChanged(float progress);  // boss health / maximum health
    void FightEnded();

    bool IsPresenting() const { return presenting; }

    static void Reflect(engine::TypeBuilder<BossGameUI>& t);

private:
    void HandlePaused(bool paused);
    void EndPresentation();

    std::string nameKey;
    std::string prefabPath;
    bool presenting = false;
    bool pausedMeanwhile = false;  // a pause of its own (focus, menu) came during the entrance
    engine::SubscriptionList presentationSubscriptions;
};
