#pragma once
// Mask: clips everything below this object to this object's rect (axis-aligned,
// in screen space). The graphic on the mask object itself shows only with
// showMaskGraphic, but it still takes raycasts.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

    static void Reflect(TypeBuilder<Mask>& t);

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
