/*
 * Finds gachas by name and carries their recharge state to and from the save. At set-up it
 * registers two callbacks with the persistence manager, which lead to Save and Load. Entries are
 * matched back by name, so a renamed gacha no longer finds its saved state.
 */
#include "game/progression/store/GachaManager.h"

#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(GachaManager);
DI_SERVICE(GachaManager);

void GachaManager::Reflect(engine::TypeBuilder<GachaManager>& t) {
    t.Base<engine::Behaviour>().Field("storeGacha", &GachaManager::storeGacha);
}

GachaData* GachaManager::FindStoreGachaData(std::string_view name) const {
    // With duplicate names the first in the list wins.
    for (const auto& gacha : storeGacha)
        if (gacha && gacha->name() == name) return gacha.get();
    return nullptr;
}

GachaManagerSaveData GachaManager::Save() const {
    GachaManagerSaveData save;
    for (const auto& gacha : storeGacha)
        if (gacha && gacha->rechargeTime > 0) save.gachasSaveData.push_back(gacha->Save());
    return save;
}

void GachaManager::Load(const GachaManagerSaveData* saveData) {
    if (!saveData) return;
    // Entries without a matching gacha are skipped, and gachas without an entry keep their present
    // state.
    for (const auto& entry : saveData->gachasSaveData)
        if (GachaData* gacha = FindStoreGachaData(entry.name)) gacha->Load(entry);
}

void GachaManager::AddSavePart(PersistanceManager& persistance) {
    persistance.AddPart(
        SavePart::Gacha, this,
        {.save = [this](SaveData& save) { save.gacha = Save(); },
         .load = [this](const SaveData& save) { Load(save.gacha ? &*save.gacha : nullptr); }});
}

void GachaManager::DIContainerSetupDone() {
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}
