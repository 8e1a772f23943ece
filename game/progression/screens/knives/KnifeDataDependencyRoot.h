#pragma once
// The root of a knife's display model: hands the knife on to the parts that follow it.
#include <vector>

#include "game/knife/KnifeDataDependency.h"

class KnifeSkinLevelActivator;

class KnifeDataDependencyRoot : public KnifeDataDependency {
public:
    std::vector<engine::Ref<KnifeSkinLevelActivator>> childDependencies;  // in update order

    void UpdateData(KnifeData* knifeData) override;
    void UpdateData(KnifeData* knifeData, uint8_t overrideLevel) override;

    static void Reflect(engine::TypeBuilder<KnifeDataDependencyRoot>& t);
};
