#pragma once
// The gachas on sale, and their timers in the save.
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/progression/data/GachaData.h"
#include "game/progression/data/RechargableRewardSaveData.h"

class PersistanceManager;

class GachaManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    std::vector<engine::Ref<GachaData>> storeGacha;  // set in the editor

    GachaData* FindStoreGachaData(std::string_view name) const;

    // Only gachas with a positive recharge time.
    GachaManagerSaveData Save() const;
    void Load(const GachaManagerSaveData* saveData);
    // Hands the persistence manager this service's part of the save; done at set-up.
    void AddSavePart(PersistanceManager& persistance);
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<GachaManager>& t);
};
