/*
 * Answers which knives are unlocked, can be unlocked or can be upgraded, and carries that state to
 * and from the save. The affordability tests ask the injected wallet and answer false while it is
 * missing. The set-up step injects it and then registers Save and Load as callbacks with the
 * persistence manager. The chosen knife is settled lazily: Load leaves it null for an unknown
 * name, and CurrentKnifeData then falls back to the front of the catalogue.
 */
#include "game/progression/economy/KnivesStorage.h"

#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(KnivesStorage);

void KnivesStorage::Reflect(engine::TypeBuilder<KnivesStorage>& t) {
    t.Base<engine::ScriptableObject>()
        .Interface<IDIContainerCallbackReceiver>()
        .Field("knivesData", &KnivesStorage::knivesData)
        .Inject("resources", &KnivesStorage::resources);
}

KnifeData* KnivesStorage::CurrentKnifeData() {
    if (!currentKnifeData_ && !knivesData.empty()) currentKnifeData_ = knivesData.front();
    return currentKnifeData_.get();
}

int KnivesStorage::GetUnlockedKnivesCount() const {
    int n = 0;
    for (const auto& k : knivesData)
        if (k && k->IsUnlocked()) ++n;
    return n;
}

bool KnivesStorage::IsAllKnivesUnlocked() const {
    // A null entry counts as locked, and an empty catalogue gives true.
    for (const auto& k : knivesData)
        if (!k || !k->IsUnlocked()) return false;
    return true;
}

bool KnivesStorage::IsAllKnivesHaveMaxLevel() const {
    for (const auto& k : knivesData)
        if (!k || !k->IsUnlocked() || k->Level() < k->MaxLevel()) return false;
    return true;
}

bool KnivesStorage::HaveKnivesToUnlock(std::vector<KnifeData*>& out) const {
    out.clear();
    if (!resources) return false;
    for (const auto& k : knivesData)
        if (k && !k->IsUnlocked() && resources->HaveEnough(k->resourceToUnlock)) out.push_back(k.get());
    return !out.empty();
}

KnifeData* KnivesStorage::FindKnifeData(std::string_view name) const {
    for (const auto& k : knivesData)
        if (k && k->name() == name) return k.get();
    return nullptr;
}

bool KnivesStorage::AbleToUpgrade(const KnifeData& knife) const {
    if (knife.Level() >= knife.MaxLevel() || !resources) return false;
    // The next level is looked up only after the max-level test: level 4 of 5 asks for level 5,
    // while level 5 of 5 never gets here. Passing true merges repeated resources before the
    // comparison.
    return resources->HaveEnough(knife.GetLevelData(knife.Level() + 1).GetAllRequiredResources(), true);
}

KnivesStorageSaveData KnivesStorage::Save() {
    KnivesStorageSaveData save;
    if (KnifeData* current = CurrentKnifeData()) save.lastKnife = current->name();
    for (const auto& k : knivesData)
        if (k && k->IsUnlocked()) save.knivesSaveData.push_back(k->Save());
    return save;
}

void KnivesStorage::Load(const KnivesStorageSaveData* saveData) {
    if (!saveData) return;
    for (const auto& entry : saveData->knivesSaveData) {
        KnifeData* knife = FindKnifeData(entry.name);
        if (!knife) continue;
        // Save writes only unlocked knives, so the presence of an entry is what means unlocked.
        knife->SetUnlocked(true);
        knife->Load(entry);
    }
    currentKnifeData_ = FindKnifeData(saveData->lastKnife);
}

void KnivesStorage::DIContainerSetupDone() {
    DIContainer::InjectProperties(this);
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}

void KnivesStorage::AddSavePart(PersistanceManager& persistance) {
    persistance.AddPart(
        SavePart::Knives, this,
        {.save = [this](SaveData& save) { save.knives = Save(); },
         .load = [this](const SaveData& save) { Load(save.knives ? &*save.knives : nullptr); }});
}
