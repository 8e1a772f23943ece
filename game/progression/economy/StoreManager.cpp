/*
 * Finds timed offers by name and moves their state, along with a purchase number, to and from the
 * save. Records are matched by name, so an offer must keep its name for its record to reach it.
 */
#include "game/progression/economy/StoreManager.h"

REFLECT_TYPE(StoreManager);

void StoreManager::Reflect(engine::TypeBuilder<StoreManager>& t) {
    t.Base<engine::Behaviour>().Field("rechargablePurchases", &StoreManager::rechargablePurchases);
}

RechargableRewardData* StoreManager::GetRecharageblePurchaseByName(std::string_view name) const {
    for (const auto& offer : rechargablePurchases)
        if (offer && offer->name() == name) return offer.get();
    return nullptr;
}

StoreSaveData StoreManager::Save() const {
    StoreSaveData save;
    save.purchases = purchases_;
    for (const auto& offer : rechargablePurchases)
        if (offer) save.rechargablePurchases.push_back(offer->Save());
    return save;
}

void StoreManager::Load(const StoreSaveData* saveData) {
    if (!saveData) return;
    purchases_ = saveData->purchases;
    // A record whose offer is gone is skipped, and an offer without a record keeps its state.
    for (const auto& entry : saveData->rechargablePurchases)
        if (RechargableRewardData* offer = GetRecharageblePurchaseByName(entry.name)) offer->Load(entry);
}
