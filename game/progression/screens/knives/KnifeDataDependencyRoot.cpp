/*
 * Passes a knife to each listed part of its display model, in list order, skipping empty entries.
 * A null knife is passed on too, which makes the parts hide.
 */
#include "game/progression/screens/knives/KnifeDataDependencyRoot.h"

#include "game/progression/screens/knives/KnifeSkinLevelActivator.h"

REFLECT_TYPE(KnifeDataDependencyRoot);

void KnifeDataDependencyRoot::Reflect(engine::TypeBuilder<KnifeDataDependencyRoot>& t) {
    t.Base<KnifeDataDependency>().Field("childDependencies", &KnifeDataDependencyRoot::childDependencies);
}

void KnifeDataDependencyRoot::UpdateData(KnifeData* knifeData) {
    for (const auto& child : childDependencies)
        if (child) child->UpdateData(knifeData);
}

// The parts follow the skin of overrideLevel here, not the knife's present one.
void KnifeDataDependencyRoot::UpdateData(KnifeData* knifeData, uint8_t overrideLevel) {
    for (const auto& child : childDependencies)
        if (child) child->UpdateData(knifeData, overrideLevel);
}
