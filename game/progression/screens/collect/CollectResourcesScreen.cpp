/*
 * Plays a chest opening, then deals the received resources one card per tap while a small row
 * lists them all. Open resets the state and waits for the chest; its callback deals the first
 * card, and later taps reach DropNextItem through OnPointerClick. One more tap after the last card
 * is taken ends the collection and resolves the promise. Open and Close both advance opening_, and
 * delayed callbacks compare it with the number they started with. The listed resources are only
 * displayed here; what this code credits is the doubled part.
 */
#include "game/progression/screens/collect/CollectResourcesScreen.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/render/Animator.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/audio/SoundIds.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/core/ScriptableResource.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/screens/collect/CollectResourceItem.h"
#include "game/progression/screens/collect/DropResourceItem.h"
#include "game/progression/screens/collect/UIChest.h"
#include "game/save/PersistanceManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/ResourcesReceiveEvent.h"
#include "game/ui/controls/BaseEventButton.h"

REFLECT_TYPE(CollectResourcesScreen);

const int CollectResourcesScreen::PICK_ANIMATOR_TRIGGER = engine::Animator::StringToHash("Pick");
const int CollectResourcesScreen::END_ANIMATOR_BOOL = engine::Animator::StringToHash("End");

void CollectResourcesScreen::Reflect(engine::TypeBuilder<CollectResourcesScreen>& t) {
    t.Base<UIWindow>()
        .Field("smallResItemPrefab", &CollectResourcesScreen::smallResItemPrefab)
        .Field("dropResItemPrefab", &CollectResourcesScreen::dropResItemPrefab)
        .Field("collectDoubleButton", &CollectResourcesScreen::collectDoubleButton)
        .Field("animator", &CollectResourcesScreen::animator)
        .Field("chestRoot", &CollectResourcesScreen::chestRoot)
        .Field("collectedItemsRoot", &CollectResourcesScreen::collectedItemsRoot)
        .Field("dropItemsFromRoot", &CollectResourcesScreen::dropItemsFromRoot)
        .Field("dropItemsToRoot", &CollectResourcesScreen::dropItemsToRoot)
        .Field("backpackPrefabResource", &CollectResourcesScreen::backpackPrefabResource)
        .Inject("resources", &CollectResourcesScreen::resources)
        .Inject("adsManager", &CollectResourcesScreen::adsManager)
        .Inject("analytics", &CollectResourcesScreen::analytics)
        .Inject("persistanceManager", &CollectResourcesScreen::persistanceManager)
        .Method("OnEndAnmationDone", &CollectResourcesScreen::OnEndAnmationDone);
}

void CollectResourcesScreen::InitializeInternal() {
    UIWindow::InitializeInternal();
    // Services wired by hand stay as they are.
    if (!resources) DIContainer::InjectProperties(this);
    smallItems.clear();
    dropItems.clear();
    if (collectDoubleButton)
        collectDoubleButton->Clicked.AddListener(this, [this] { HandleCollectDoubleButtonClick(); });
}

CollectResourcesScreen* CollectResourcesScreen::OpenSelf(const std::vector<ResourceValue>& res,
                                                         ScriptableResource* model, bool adsButton,
                                                         bool closeOnCollect) {
    Open(res, model, adsButton, closeOnCollect);
    return this;
}

void CollectResourcesScreen::Open(const std::vector<ResourceValue>& res, ScriptableResource* model, bool adsButton,
                                  bool closeOnCollect) {
    UIWindow::Open();
    // The screen may be opened again without a Close, so the previous row, cards and chest are
    // cleared before new ones are made.
    Dispose();
    // From here on, the chest, fallback and advertisement callbacks of an earlier opening no
    // longer match.
    ++opening_;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::COLLECTRESOURCESCREEN_ENABLE, gameObject());
    if (animator) animator->SetBool(END_ANIMATOR_BOOL, false);
    if (collectDoubleButton) collectDoubleButton->gameObject()->SetActive(false);
    showAdButton = adsButton;
    closeOnCollectionEnd = closeOnCollect;
    endAnimationDone_ = false;
    doubleOffered_ = false;

    ScriptableResource* chestModel = model ? model : backpackPrefabResource.get();
    chest = chestModel ? PoolManager::Pool<UIChest>(chestModel, chestRoot.get(), false) : nullptr;

    // Each opening replaces the promise, so a caller has to ask IfCollected after Open to wait for
    // this collection.
    collectPromise = engine::Promise<>();
    collectedResources = res;
    for (const ResourceValue& value : collectedResources) {
        auto* item = PoolManager::Pool(smallResItemPrefab.get(), collectedItemsRoot.get(), false);
        if (!item) continue;
        // A pooled entry may return at any place under the root; moving it to the end keeps the
        // row in the order of the resources.
        item->transform()->SetAsLastSibling();
        const ResourceData* data = resources ? resources->GetResourceData(value.resource) : nullptr;
        item->Init(data ? data->icon.get() : nullptr, std::string(ResourceTypeName(value.resource)), value.count);
        smallItems.push_back(item);
    }

    openAnimationDone = false;
    // Without a chest there is nothing to wait for, and the resolved promise leads straight to the
    // first card.
    engine::Promise<> opened = chest ? chest->PlayOpenAnimation() : engine::Promise<>::Resolved();
    const int opening = opening_;
    opened.Then(
        this,
        [this, opening] {
            // The animation can finish after the screen was closed or opened anew; no card may be
            // dealt then.
            if (opening != opening_ || !IsOpened()) return;
            openAnimationDone = true;
            DropNextItem(false);
        },
        [](const engine::Error&) {});
}

// Leaves the collection promise as it is: the final tap in OnPointerClick resolves it, not
// closing.
void CollectResourcesScreen::Close() {
    UIWindow::Close();
    Dispose();
    ++opening_;
}

engine::Promise<> CollectResourcesScreen::IfCollected() {
    // A settled promise can't be waited on again, so a new one takes its place; a pending one is
    // shared by its callers.
    if (!collectPromise || !collectPromise->IsPending()) collectPromise = engine::Promise<>();
    return *collectPromise;
}

void CollectResourcesScreen::Dispose() {
    for (CollectResourceItem* item : smallItems) PoolManager::Push(item);
    smallItems.clear();
    // Only cards still active go back to the pool; the others are just dropped from the list.
    for (DropResourceItem* item : dropItems)
        if (item && item->gameObject()->activeSelf()) PoolManager::Push(item);
    dropItems.clear();
    if (chest) engine::Destroy(chest->gameObject());
    chest = {};
    nextDropIndex = 0;
    lastDropItem = {};
}

// Takes the shown card away and deals the next; the result tells whether one was taken away, not
// whether one was dealt. With two resources the first call deals A and returns false, the second
// swaps A for B, the third removes B and starts the ending, both returning true, and the fourth
// returns false.
bool CollectResourcesScreen::DropNextItem(bool pickAnimation) {
    lastDropTime = engine::Time::realtimeSinceStartup;
    const bool hasNext = nextDropIndex < collectedResources.size();
    bool tookAway = false;
    if (DropResourceItem* shown = lastDropItem.get()) {
        shown->PlayHideAnimation();
        if (pickAnimation && animator) animator->SetTrigger(PICK_ANIMATOR_TRIGGER);
        if (chest) chest->PlayPickAnimation();
        if (!hasNext) {
            if (animator) animator->SetBool(END_ANIMATOR_BOOL, true);
            if (chest) chest->PlayCloseAnimation();
            StartRoutine(EndAnimationFallback(opening_));
        }
        // Cleared so that the call after the last card finds nothing to take away and returns
        // false.
        lastDropItem = {};
        tookAway = true;
    }
    if (!hasNext) return tookAway;
    // The index moves on before the card is made, so a resource whose card can't be made is
    // skipped, not tried again.
    const ResourceValue& value = collectedResources[nextDropIndex++];
    auto* card = PoolManager::Pool(dropResItemPrefab.get(), transform(), false);
    if (!card) return tookAway;
    card->transform()->SetAsLastSibling();
    dropItems.push_back(card);
    const ResourceData* data = resources ? resources->GetResourceData(value.resource) : nullptr;
    card->Init(data ? data->icon.get() : nullptr, std::string(ResourceTypeName(value.resource)), value.count,
               dropItemsFromRoot.get(), dropItemsToRoot.get());
    lastDropItem = card;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::RESOURCE_DROP, gameObject());
    return tookAway;
}

void CollectResourcesScreen::OnPointerClick(engine::PointerEventData&) {
    if (!openAnimationDone) return;
    // Keeps a quick double tap from skipping a card. Real time makes the wait independent of the
    // game's time scale.
    if (engine::Time::realtimeSinceStartup - lastDropTime < CLICK_COOLDOWN) return;
    if (DropNextItem(true)) return;
    // Every card has been shown and taken: the collection ends.
    engine::Promise<> collected = IfCollected();
    // Closing comes before resolving, so a continuation that opens this screen again is not closed
    // straight afterwards.
    if (closeOnCollectionEnd) Close();
    collected.Resolve();
}

// Started when the last card is taken, so the ending completes even if the animation doesn't
// report its end.
engine::Routine CollectResourcesScreen::EndAnimationFallback(int opening) {
    co_await engine::WaitForSecondsRealtime(END_ANIMATION_FALLBACK);
    if (opening == opening_) OnEndAnmationDone();
}

void CollectResourcesScreen::OnEndAnmationDone() {
    // Both the reflected method and the fallback timer can lead here; the flag lets only the first
    // one through per opening.
    if (endAnimationDone_) return;
    endAnimationDone_ = true;
    if (showAdButton && collectDoubleButton) collectDoubleButton->gameObject()->SetActive(true);
}

void CollectResourcesScreen::HandleCollectDoubleButtonClick() {
    if (collectDoubleButton) collectDoubleButton->gameObject()->SetActive(false);
    if (doubleOffered_ || !adsManager) return;
    // Set before the advertisement runs, so another click can't start a second one; Open clears it
    // again.
    doubleOffered_ = true;
    // The list shown at the click is what is doubled, whatever opens the screen meanwhile.
    std::vector<ResourceValue> reward = collectedResources;
    std::vector<CollectResourceItem*> items = smallItems;
    const int opening = opening_;
    // The reward depends on the success handler alone: if the advertisement fails, the empty error
    // handler runs and nothing is credited.
    adsManager->ShowRewardedAd(AdsManager::Placement::DoubleReward)
        .Then(
            this,
            [this, reward = std::move(reward), items = std::move(items), opening] {
                // Crediting, reporting and saving come before the check on the opening, so the
                // player gets the reward even if the screen was closed meanwhile. The save follows
                // the credit so that it includes it.
                if (resources) resources->AddRange(reward);
                if (analytics) {
                    Brontavel::Analytics::ResourcesReceiveEvent received(reward, std::string(DOUBLE_REWARD_TARGET),
                                                                         std::string(ANALYTICS_PLACE));
                    analytics->SendEvent(received);
                }
                if (persistanceManager) persistanceManager->Save(SaveType::Cloud);
                // After a Close or a new Open these entries are back in the pool and may already
                // show something else, so they must not be doubled.
                if (opening != opening_) return;
                for (CollectResourceItem* item : items) item->DrawDouble();
            },
            [](const engine::Error&) {});
}
