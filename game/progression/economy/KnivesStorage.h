#pragma once
// The knife catalogue: every knife in display order, the chosen one, and the unlock and
// upgrade tests.
#include <string_view>
#include <vector>

#include "engine/runtime/ScriptableObject.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/progression/data/KnifeData.h"
#include "game/progression/data/KnifeSaveData.h"
#include "game/progression/economy/ResourcesStorage.h"

class PersistanceManager;

class KnivesStorage : public engine::ScriptableObject, public IDIContainerCallbackReceiver {
public:
    std::vector<engine::Ref<KnifeData>> knivesData;  // display order
    engine::Ref<ResourcesStorage> resources;          // injected

    const std::vector<engine::Ref<KnifeData>>& KnivesData() const { return knivesData; }
    // The chosen knife; the first knife becomes chosen when none is.
    KnifeData* CurrentKnifeData();
    void SetCurrentKnifeData(KnifeData* knife) { currentKnifeData_ = knife; }

    int GetUnlockedKnivesCount() const;
    bool IsAllKnivesUnlocked() const;
    bool IsAllKnivesHaveMaxLevel() const;
    // Locked knives whose token the wallet holds, in catalogue order; false when none.
    bool HaveKnivesToUnlock(std::vector<KnifeData*>& out) const;
    KnifeData* FindKnifeData(std::string_view name) const;
    bool AbleToUpgrade(const KnifeData& knife) const;

    KnivesStorageSaveData Save();
    void Load(const KnivesStorageSaveData* saveData);
    // Hands the persistence manager this service's part of the save; done at set-up.
    void AddSavePart(PersistanceManager& persistance);

    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<KnivesStorage>& t);

private:
    engine::Ref<KnifeData> currentKnifeData_;
};
