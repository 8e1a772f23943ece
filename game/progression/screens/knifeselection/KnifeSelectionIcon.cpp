/*
 * Holds one knife's display model for a page. Init makes it from the knife's uiPrefab under
 * knifeRoot, or under the page itself when there is none, and Dispose destroys it.
 */
#include "game/progression/screens/knifeselection/KnifeSelectionIcon.h"

#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "game/progression/data/KnifeData.h"

REFLECT_TYPE(KnifeSelectionIcon);

void KnifeSelectionIcon::Reflect(engine::TypeBuilder<KnifeSelectionIcon>& t) {
    t.Base<PoolableBehaviour>().Field("knifeRoot", &KnifeSelectionIcon::knifeRoot);
}

void KnifeSelectionIcon::Init(KnifeData* knifeData) {
    // The old model goes before the checks, so a null knife empties the page instead of leaving
    // the previous one.
    Dispose();
    if (!knifeData || !knifeData->uiPrefab) return;
    auto* root = knifeData->uiPrefab->GetComponent<KnifeDataDependencyRoot>();
    knifeModel = engine::Instantiate(root, knifeRoot ? knifeRoot.get() : transform());
    if (knifeModel) knifeModel->UpdateData(knifeData);
}

void KnifeSelectionIcon::Dispose() {
    if (!knifeModel) return;
    engine::Destroy(knifeModel->gameObject());
    knifeModel = nullptr;
}
