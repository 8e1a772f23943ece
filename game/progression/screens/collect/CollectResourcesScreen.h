#pragma once
// Shows received resources: a chest opens and each tap drops the next resource out of it as a
// card, while a small row lists everything; after the last card the chest closes and, when
// asked for, a button doubles the reward for a rewarded advertisement. The screen only shows:
// whoever opens it pays, except for the doubled reward, which it pays and saves itself.
// Animation events that never come (the chest's opening, the end animation) are replaced by
// real-time fallbacks, so the collection always ends.
#include <optional>
#include <vector>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "game/progression/data/ResourceValue.h"
#include "game/ui/windows/UIWindow.h"

class AdsManager;
class AnalyticsProvider;
class BaseEventButton;
class CollectResourceItem;
class DropResourceItem;
class PersistanceManager;
class ResourcesStorage;
class ScriptableResource;
class UIChest;
namespace engine {
class Animator;
class Transform;
}  // namespace engine

class CollectResourcesScreen : public UIWindow, public engine::IPointerClickHandler {
public:
    static constexpr float CLICK_COOLDOWN = 0.6f;
    // Real seconds after "End" within which the end animation is expected to report.
    static constexpr float END_ANIMATION_FALLBACK = 2.0f;
    static const int PICK_ANIMATOR_TRIGGER;
    static const int END_ANIMATOR_BOOL;
    static constexpr const char* DOUBLE_REWARD_TARGET = "double_reward";
    static constexpr const char* ANALYTICS_PLACE = "colelct_resources_screen";

    // Set in the editor.
    engine::Ref<CollectResourceItem> smallResItemPrefab;
    engine::Ref<DropResourceItem> dropResItemPrefab;
    engine::Ref<BaseEventButton> collectDoubleButton;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> chestRoot;
    engine::Ref<engine::Transform> collectedItemsRoot;
    engine::Ref<engine::Transform> dropItemsFromRoot;
    engine::Ref<engine::Transform> dropItemsToRoot;
    engine::Ref<ScriptableResource> backpackPrefabResource;

    // Injected.
    engine::Ref<ResourcesStorage> resources;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<AnalyticsProvider> analytics;
    engine::Ref<PersistanceManager> persistanceManager;

    CollectResourcesScreen* OpenSelf(const std::vector<ResourceValue>& res, ScriptableResource* model, bool adsButton,
                                     bool closeOnCollect);
    void Open(const std::vector<ResourceValue>& res, ScriptableResource* model, bool adsButton, bool closeOnCollect);
    void Close() override;
    // The pending collection; a new one when there is none or it has settled.
    engine::Promise<> IfCollected();

    void OnPointerClick(engine::PointerEventData& e) override;
    // Called by the screen's end animation when it finishes.
    void OnEndAnmationDone();
    void HandleCollectDoubleButtonClick();
    void Dispose();

    UIChest* Chest() const { return chest.get(); }
    const std::vector<CollectResourceItem*>& SmallItems() const { return smallItems; }
    DropResourceItem* LastDropItem() const { return lastDropItem.get(); }
    bool IsOpenAnimationDone() const { return openAnimationDone; }

    static void Reflect(engine::TypeBuilder<CollectResourcesScreen>& t);

protected:
    void InitializeInternal() override;

private:
    bool DropNextItem(bool pickAnimation);
    engine::Routine EndAnimationFallback(int opening);

    engine::Ref<UIChest> chest;
    std::vector<ResourceValue> collectedResources;
    std::vector<CollectResourceItem*> smallItems;
    std::vector<DropResourceItem*> dropItems;
    size_t nextDropIndex = 0;
    engine::Ref<DropResourceItem> lastDropItem;
    std::optional<engine::Promise<>> collectPromise;
    bool openAnimationDone = false;
    bool closeOnCollectionEnd = false;
    bool showAdButton = false;
    double lastDropTime = -1e9;  // unscaled seconds
    int opening_ = 0;            // counts the openings, so late callbacks know their own
    bool endAnimationDone_ = false;
    bool doubleOffered_ = false;  // the double is paid at most once per opening
};
