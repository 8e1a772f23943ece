#pragma once
// The six buffable values a power rating is computed from. Copies share the same buffables,
// so a copy handed to a skill changes the original's values.
#include <memory>

#include "game/progression/data/BuffableValue.h"

class KnifePowerData {
public:
    // Each accessor makes an empty buffable (base 0) when there is none yet.
    BuffableInt& hp() { return Get(hp_); }
    BuffableInt& damagePowerMobs() { return Get(damagePowerMobs_); }
    BuffablePercent& critHitProbability() { return Get(critHitProbability_); }
    BuffablePercent& critHitAdditioanlDamage() { return Get(critHitAdditioanlDamage_); }
    BuffablePercent& dodgeProbability() { return Get(dodgeProbability_); }
    BuffablePercent& magnetRadius() { return Get(magnetRadius_); }

private:
    template <class B>
    static B& Get(std::shared_ptr<B>& slot) {
        if (!slot) slot = std::make_shared<B>();
        return *slot;
    }

    std::shared_ptr<BuffableInt> hp_;
    std::shared_ptr<BuffableInt> damagePowerMobs_;
    std::shared_ptr<BuffablePercent> critHitProbability_;
    std::shared_ptr<BuffablePercent> critHitAdditioanlDamage_;
    std::shared_ptr<BuffablePercent> dodgeProbability_;
    std::shared_ptr<BuffablePercent> magnetRadius_;
};
