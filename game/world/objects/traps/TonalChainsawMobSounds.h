#pragma once
// The chain saw's hide and unhide sounds, posted on its object.
#include <cstdint>

#include "engine/runtime/Component.h"

class TonalChainsawMobSounds : public engine::Behaviour {
public:
    uint32_t hideEvent;
    uint32_t unhideEvent;

    TonalChainsawMobSounds();
    void PlayOnHide();
    void PlayOnUnHide();

    static void Reflect(engine::TypeBuilder<TonalChainsawMobSounds>& t);
};
