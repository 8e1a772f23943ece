#pragma once
// A part of a knife model that follows the knife's data (its skin parts, for one).
#include "engine/runtime/Component.h"

class KnifeData;

class KnifeDataDependency : public engine::Behaviour {
public:
    // knifeData may be none.
    virtual void UpdateData(KnifeData* knifeData) = 0;

    static void Reflect(engine::TypeBuilder<KnifeDataDependency>& t) { t.Base<engine::Behaviour>(); }
};
