#pragma once
// The chest model the reward collection opens. Its open animation calls OpenAnimationEvent at
// the opening moment; a chest whose animation never does still opens after OPEN_FALLBACK
// seconds of real time.
#include <cstdint>
#include <optional>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableBehaviour.h"

namespace engine {
class Animator;
}

class UIChest : public PoolableBehaviour {
public:
    static const int OPEN_ANIM_TRIGGER;
    static const int PICK_ANIM_TRIGGER;
    static const int CLOSE_ANIM_TRIGGER;
    static constexpr float OPEN_FALLBACK = 3.0f;

    engine::Ref<engine::Animator> animator;
    uint32_t landingSFX = 0;  // a sound event id set in the editor

    // Rejects a still pending earlier open.
    engine::Promise<> PlayOpenAnimation();
    void OpenAnimationEvent();
    void PlayPickAnimation();
    void PlayCloseAnimation();

    void PlayLandingSFX();
    void PlayOpenSFX();
    void PlayCloseSFX();

    static void Reflect(engine::TypeBuilder<UIChest>& t);

private:
    engine::Routine OpenFallback(engine::Promise<> promise);

    std::optional<engine::Promise<>> openPromise;
};
