#pragma once
// A part of a knife model that follows the knife's data (its skin parts, for one).
#include <cstdint>

#include "engine/runtime/Component.h"

class KnifeData;

class KnifeDataDependency : public engine::Behaviour {
public:
    // knifeData may be none.
    virtual void UpdateData(KnifeData* knifeData) = 0;
    // As the knife would look at overrideLevel (a screen's page for another level).
    virtual void UpdateData(KnifeData* knifeData, uint8_t overrideLevel) = 0;

    static void Reflect(engine::TypeBuilder<KnifeDataDependency>& t) { t.Base<engine::Behaviour>(); }
};
