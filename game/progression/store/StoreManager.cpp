/*
 * Settles purchases through three TryBuy overloads, each answering with a promise. Those with a
 * price spend it and grant the goods within the call, while those with an advertisement do the
 * granting in the callback that follows the reward. A gacha's drop comes from GetGachaResources,
 * which shuffles the list made by GachaCandidateTypes and lays it over the drop template. Save and
 * Load carry the purchase count and the timed offers' state, with offers matched by name.
 */
#include "game/progression/store/StoreManager.h"

#include <algorithm>
#include <utility>

#include "game/core/DIContainer.h"
#include "game/core/Extensions.h"
#include "game/save/PersistanceManager.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/GachaReceiveEvent.h"
#include "game/services/analytics/ResourceReceiveEvent.h"
#include "game/services/analytics/ResourcesReceiveEvent.h"

using Brontavel::Analytics::GachaReceiveEvent;
using Brontavel::Analytics::ResourceSpendEvent;
using Brontavel::Analytics::ResourcesReceiveEvent;

REFLECT_TYPE(StoreManager);
DI_SERVICE(StoreManager);

void StoreManager::Reflect(engine::TypeBuilder<StoreManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("rechargablePurchases", &StoreManager::rechargablePurchases)
        .Inject("knivesStorage", &StoreManager::knivesStorage)
        .Inject("resources", &StoreManager::resources)
        .Inject("adsManager", &StoreManager::adsManager)
        .Inject("analytics", &StoreManager::analytics)
        .Inject("persistanceManager", &StoreManager::persistanceManager);
}

void StoreManager::DIContainerSetupDone() {
    // Without a persistence manager no save part is registered.
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}

void StoreManager::AddSavePart(PersistanceManager& persistance) {
    persistance.AddPart(
        SavePart::Store, this,
        {.save = [this](SaveData& save) { save.store = Save(); },
         .load = [this](const SaveData& save) { Load(save.store ? &*save.store : nullptr); }});
}

namespace {

bool Recharged(const RechargableRewardData& offer) {
    double remaining = 0;
    return offer.IsRecharged(remaining);
}

}  // namespace

// ---- purchases ----

bool StoreManager::CanBuy(const GachaData& gacha) const {
    if (!Recharged(gacha)) return false;
    // An ad gacha's price is not looked at. A missing ad manager or resource storage means it
    // cannot be bought.
    if (gacha.ads) return adsManager && adsManager->IsRewardedAdReady();
    return resources && resources->HaveEnough(gacha.price);
}

// Repeats the recharge test instead of relying on an earlier CanBuy, since the state may have
// changed in between. A gacha with an empty template can still be bought and yields an empty drop.
engine::Promise<GachaDropData> StoreManager::TryBuy(GachaData* gacha, const std::string& placement) {
    if (!gacha || !Recharged(*gacha)) return engine::Promise<GachaDropData>::Rejected();
    // Drawn before any payment.
    GachaDropData dropData{gacha, GetGachaResources(*gacha).value_or(std::vector<ResourceValue>{})};

    if (gacha->ads) {
        engine::Promise<GachaDropData> pending;
        if (!adsManager) {
            pending.Reject();
            return pending;
        }
        // The callback runs later, when the store may be gone, so it holds a Ref and tests it
        // before use instead of capturing this.
        engine::Ref<StoreManager> self(this);
        adsManager->ShowRewardedAd(AdsManager::Placement::FreeGacha)
            .Then(
                [self, dropData, pending] {
                    // The gacha is marked used only once the advertisement has rewarded, so a
                    // failed one leaves it charged. The drop travels inside the callback, which
                    // makes the granted drop and the reported one the same.
                    if (dropData.gacha) dropData.gacha->SetUsed();
                    if (self && self->resources) self->resources->AddRange(dropData.drop);
                    pending.Resolve(dropData);
                    // Saved last, with the use mark and the granted resources already in place.
                    if (self) self->SaveInCloud();
                },
                [pending](const engine::Error& error) { pending.Reject(error); });
        return pending;
    }

    // TryToSpend both checks and takes the price, so it has to be the last test: a refusal after
    // it would cost the player the price for nothing.
    if (!resources || !resources->TryToSpend(gacha->price)) return engine::Promise<GachaDropData>::Rejected();
    gacha->SetUsed();
    resources->AddRange(dropData.drop);
    if (analytics) {
        ResourceSpendEvent spend(gacha->price, gacha->name(), placement);
        analytics->SendEvent(spend);
        ResourcesReceiveEvent receive(dropData.drop, gacha->name(), placement);
        analytics->SendEvent(receive);
        GachaReceiveEvent pull(dropData.drop);
        analytics->SendEvent(pull);
    }
    SaveInCloud();
    // Moved only here, after the grant and the events have read the drop.
    return engine::Promise<GachaDropData>::Resolved(std::move(dropData));
}

engine::Promise<AdsResourceRewardDropData> StoreManager::TryBuy(ResourceAdsRewardData* offer) {
    if (!offer || !Recharged(*offer)) return engine::Promise<AdsResourceRewardDropData>::Rejected();
    engine::Promise<AdsResourceRewardDropData> pending;
    AdsResourceRewardDropData dropData(offer);
    if (!adsManager) {
        pending.Reject();
        return pending;
    }
    engine::Ref<StoreManager> self(this);
    adsManager->ShowRewardedAd(AdsManager::Placement::FreeResources)
        .Then(
            [self, dropData, pending] {
                // Follows the order of the ad gacha: mark used, grant, resolve, save. A failed
                // advertisement reaches only the second handler, so the offer stays charged and
                // nothing is granted.
                if (dropData.data) dropData.data->SetUsed();
                if (self && self->resources) self->resources->AddRange(dropData.drop);
                pending.Resolve(dropData);
                if (self) self->SaveInCloud();
            },
            [pending](const engine::Error& error) { pending.Reject(error); });
    return pending;
}

engine::Promise<engine::Ref<ResourcePurchaseData>> StoreManager::TryBuy(ResourcePurchaseData* pack,
                                                                        const std::string& placement) {
    using Result = engine::Promise<engine::Ref<ResourcePurchaseData>>;
    // Packs have no recharge test, so one can be bought again for as long as the price can be
    // paid. The spend comes last in the condition, so nothing is taken when the pack or the
    // storage is missing.
    if (!pack || !resources || !resources->TryToSpend(pack->price)) return Result::Rejected();
    resources->AddRange(pack->resources);
    if (analytics) {
        ResourceSpendEvent spend(pack->price, pack->name(), placement);
        analytics->SendEvent(spend);
        ResourcesReceiveEvent receive(pack->resources, pack->name(), placement);
        analytics->SendEvent(receive);
    }
    return Result::Resolved(engine::Ref<ResourcePurchaseData>(pack));
}

void StoreManager::SaveInCloud() const {
    if (persistanceManager) persistanceManager->Save(SaveType::Cloud);
}

// ---- gacha drop ----

std::optional<std::vector<ResourceValue>> StoreManager::GetGachaResources(const GachaData& gacha) const {
    // No template gives nullopt, which differs from a drop whose slots are all empty because there
    // were no candidates.
    if (gacha.dropTemplate.empty()) return std::nullopt;
    std::vector<ResourceType> types = GachaCandidateTypes(gacha);
    // Only the tokens are shuffled; the amounts stay in template order, so chance decides which
    // token gets which amount.
    Extensions::Shffle(types);
    std::vector<ResourceValue> drop;
    drop.reserve(gacha.dropTemplate.size());
    for (size_t i = 0; i < gacha.dropTemplate.size(); ++i) {
        // With a template of 10, 5, 2 and two candidates shuffled to B, A, the drop is B 10, A 5,
        // None 0. With more candidates than slots the surplus is left out.
        if (i < types.size())
            drop.emplace_back(types[i], gacha.dropTemplate[i]);
        else
            drop.emplace_back(ResourceType::None, 0);
    }
    return drop;
}

std::vector<ResourceType> StoreManager::GachaCandidateTypes(const GachaData& gacha) const {
    std::vector<KnifeData*> knives;
    size_t catalogueSize = 0;
    if (knivesStorage) {
        catalogueSize = knivesStorage->KnivesData().size();
        for (const auto& knife : knivesStorage->KnivesData())
            if (knife) knives.push_back(knife.get());
    }
    // The comparison with the threshold is strict: at a threshold of 5, owning 5 knives still
    // offers locked ones only, and the sixth opens the upgrades. An empty catalogue satisfies the
    // second test, as 0 equals 0, but yields no candidates anyway.
    const auto owned = std::count_if(knives.begin(), knives.end(),
                                     [](const KnifeData* k) { return k->IsValid() && k->IsUnlocked(); });
    // Past the threshold, or owning the whole catalogue, owned knives' tokens may drop too.
    const bool upgradesToo = owned > gacha.duplicatesThreshold || static_cast<size_t>(owned) == catalogueSize;

    std::vector<ResourceType> types;
    for (const KnifeData* knife : knives) {
        if (!knife->IsValid()) continue;
        // In upgrade mode the level alone decides, so locked knives below their top level stay in
        // the draw next to owned ones, and knives at the top level drop out.
        bool candidate = upgradesToo ? knife->Level() < knife->MaxLevel() : !knife->IsUnlocked();
        ResourceType type = knife->resourceToUnlock.resource;
        // Knives sharing an unlock resource add it once. This keeps a token from filling two slots
        // of one drop and from being drawn more often than the others.
        if (candidate && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    return types;
}

// ---- timed offers ----

RechargableRewardData* StoreManager::GetRecharageblePurchaseByName(std::string_view name) const {
    // The first match wins, so names must be unique for each offer to get its own saved state
    // back.
    for (const auto& offer : rechargablePurchases)
        if (offer && offer->name() == name) return offer.get();
    return nullptr;
}

StoreSaveData StoreManager::Save() const {
    StoreSaveData save;
    save.purchases = purchases_;
    // Saves each offer that is set, whether or not it has been used.
    for (const auto& offer : rechargablePurchases)
        if (offer) save.rechargablePurchases.push_back(offer->Save());
    return save;
}

void StoreManager::Load(const StoreSaveData* saveData) {
    // A save without a store section arrives here as null and leaves the present state untouched.
    if (!saveData) return;
    purchases_ = saveData->purchases;
    // Entries whose offer is no longer in the list are skipped, and offers without an entry keep
    // their state.
    for (const auto& entry : saveData->rechargablePurchases)
        if (RechargableRewardData* offer = GetRecharageblePurchaseByName(entry.name)) offer->Load(entry);
}
