/*
 * Shows a knife's model as it would be at one knife level. Init makes the model, remembers its
 * renderers with their own materials, and ends in Redraw, which can be called again when the
 * knife's level changes. Dispose destroys the model and drops those lists; Redraw then does
 * nothing until another Init makes a model.
 */
#include "game/progression/screens/knives/KnifeLevelIcon.h"

#include "engine/runtime/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/World.h"
#include "game/progression/data/KnifeData.h"

REFLECT_TYPE(KnifeLevelIcon);

void KnifeLevelIcon::Reflect(engine::TypeBuilder<KnifeLevelIcon>& t) {
    t.Base<PoolableBehaviour>()
        .Field("knifeRoot", &KnifeLevelIcon::knifeRoot)
        .Field("blobEffect", &KnifeLevelIcon::blobEffect)
        .Field("lockObject", &KnifeLevelIcon::lockObject)
        .Field("newSkinObject", &KnifeLevelIcon::newSkinObject)
        .Field("unlockLevelLabel", &KnifeLevelIcon::unlockLevelLabel)
        .Field("lockMaterial", &KnifeLevelIcon::lockMaterial);
}

uint8_t KnifeLevelIcon::SkinLevel() const { return knifeData_ ? knifeData_->GetSkinLevel(knifeLevel_) : 0; }

void KnifeLevelIcon::Init(KnifeData* kd, uint8_t knifeLevel, bool /*isNewSkin*/, engine::RectTransform* blobRect) {
    Dispose();
    knifeData_ = kd;
    if (!kd || !kd->uiPrefab) return;
    knifeLevel_ = knifeLevel;
    knifeModel_ = engine::Instantiate(kd->uiPrefab->GetComponent<KnifeDataDependencyRoot>(), knifeRoot.get());
    if (!knifeModel_) return;
    if (blobEffect) blobEffect->Init(blobRect);
    // Materials are recorded before Redraw can tint anything; recorded later, lockMaterial could
    // be taken for a renderer's own and the tint could not be undone.
    for (engine::MeshRenderer* r : knifeModel_->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        meshRenderers_.emplace_back(r);
        defaultMaterials_.emplace_back(r->sharedMaterial());
    }
    Redraw();
}

void KnifeLevelIcon::Redraw() {
    if (!knifeData_ || !knifeModel_) return;
    // Tint and lock are separate tests. If levels 3 and 4 share a skin, a knife at level 3 sees
    // page 4 untinted but locked, with the label reading 5.
    SetModelTinted(knifeData_->SkinLevel() < SkinLevel());
    knifeModel_->UpdateData(knifeData_, knifeLevel_);
    if (lockObject) lockObject->SetActive(knifeData_->Level() < knifeLevel_);
    if (unlockLevelLabel) unlockLevelLabel->SetFormatArgs({engine::MakeFormatArg(knifeLevel_ + 1)});
}

void KnifeLevelIcon::SetModelTinted(bool locked) {
    // The two lists are paired by index, so they must be filled and cleared together.
    for (size_t i = 0; i < meshRenderers_.size(); ++i)
        if (engine::MeshRenderer* r = meshRenderers_[i].get())
            r->SetSharedMaterial(locked ? lockMaterial.get() : defaultMaterials_[i].get());
}

void KnifeLevelIcon::Dispose() {
    if (!knifeModel_) return;
    engine::Destroy(knifeModel_->gameObject());
    knifeModel_ = nullptr;
    meshRenderers_.clear();
    defaultMaterials_.clear();
}
