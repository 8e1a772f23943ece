#pragma once
// Hides the graphics on its object and below while the object faces away from the camera
// (its forward axis against the world's), checked late in every frame.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/effects/RectTransformBehaviour.h"

namespace engine {
class Graphic;
}

class UICull : public RectTransformBehaviour {
public:
    // Shows or hides the graphics when the facing changed since last recorded (or when forced).
    void CheckCull(bool force);

    void Awake() override;
    void LateUpdate() override { CheckCull(false); }

    static void Reflect(engine::TypeBuilder<UICull>& t);

private:
    // The facing recorded last; false at first, so an object that starts facing away keeps
    // its graphics as they are until it first faces forward.
    bool culled = false;
    std::vector<engine::Ref<engine::Graphic>> graphics;  // the active ones, when created
};
