#pragma once
// A model page of the knife selection: the knife's display model, made from its template for
// the page and destroyed with it (models are not pooled).
#include "engine/runtime/Transform.h"
#include "game/core/PoolableBehaviour.h"
#include "game/progression/screens/knives/KnifeDataDependencyRoot.h"

class KnifeData;

class KnifeSelectionIcon : public PoolableBehaviour {
public:
    engine::Ref<engine::Transform> knifeRoot;  // the model's parent

    // A knife without a display template leaves the page empty.
    void Init(KnifeData* knifeData);
    void Dispose();
    KnifeDataDependencyRoot* KnifeModel() const { return knifeModel.get(); }

    static void Reflect(engine::TypeBuilder<KnifeSelectionIcon>& t);

private:
    engine::Ref<KnifeDataDependencyRoot> knifeModel;
};
