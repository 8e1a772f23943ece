#pragma once
// The store service: gachas, free-resource offers paid with a rewarded advertisement and
// resource packs paid with resources. Timed offers recharge after use; the store saves
// their last use. Every refusal is a rejected promise and changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/progression/data/GachaData.h"
#include "game/progression/data/RechargableRewardData.h"
#include "game/progression/data/RechargableRewardSaveData.h"
#include "game/progression/data/ResourcePurchaseData.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/ResourceAdsRewardData.h"

class AnalyticsProvider;
class PersistanceManager;

class StoreManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    std::vector<engine::Ref<RechargableRewardData>> rechargablePurchases;  // set in the editor
    engine::Ref<KnivesStorage> knivesStorage;                              // injected
    engine::Ref<ResourcesStorage> resources;                               // injected
    engine::Ref<AdsManager> adsManager;                                    // injected
    engine::Ref<AnalyticsProvider> analytics;                              // injected
    engine::Ref<PersistanceManager> persistanceManager;                    // injected

    // Recharged, and then an advertisement is ready (ad gachas) or the price is affordable.
    bool CanBuy(const GachaData& gacha) const;
    // `placement` is the place analytics reports ("store_screen", "characters_screen"...).
    // Paid with the price: settled at once, after the events and the cloud save. Paid with an
    // advertisement: settled when the advertisement rewards (then saved) or fails.
    engine::Promise<GachaDropData> TryBuy(GachaData* gacha, const std::string& placement);
    // Settled when the advertisement rewards (then saved) or fails.
    engine::Promise<AdsResourceRewardDropData> TryBuy(ResourceAdsRewardData* offer);
    // Settled at once; not saved until the game's next save.
    engine::Promise<engine::Ref<ResourcePurchaseData>> TryBuy(ResourcePurchaseData* pack,
                                                              const std::string& placement);
    // A new drop: one entry per template slot, each a different knife token (empty slots as
    // None 0); nothing for an empty template. Draws from the shared random sequence.
    std::optional<std::vector<ResourceValue>> GetGachaResources(const GachaData& gacha) const;

    RechargableRewardData* GetRecharageblePurchaseByName(std::string_view name) const;

    StoreSaveData Save() const;
    void Load(const StoreSaveData* saveData);
    // Hands the persistence manager this service's part of the save; done at set-up.
    void AddSavePart(PersistanceManager& persistance);
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<StoreManager>& t);

private:
    // The knife tokens a pull may give, in catalogue order, each once.
    std::vector<ResourceType> GachaCandidateTypes(const GachaData& gacha) const;
    void SaveInCloud() const;

    int32_t purchases_ = 0;  // kept and saved; nothing counts it yet
};
