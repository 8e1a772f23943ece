#pragma once
// A part of a knife model shown only while the knife's skin meets a condition (a guard that
// comes with the second skin, say).
#include <cstdint>

#include "game/flow/level/ConditionType.h"
#include "game/knife/KnifeDataDependency.h"

class KnifeSkinLevelActivator : public KnifeDataDependency {
public:
    ConditionType condition = ConditionType::Equal;  // skin index (left) against level (right)
    uint8_t level = 0;                               // a skin index

    // Without a knife the part hides.
    void UpdateData(KnifeData* knifeData) override;
    void UpdateData(KnifeData* knifeData, uint8_t overrideLevel) override;
    bool IsConditionSatisfied(uint8_t skinLevel) const;

    static void Reflect(engine::TypeBuilder<KnifeSkinLevelActivator>& t);
};
