/*
 * Exposes the maskable switch to reflection, on top of Graphic.
 */
#include "engine/ui/MaskableGraphic.h"

namespace engine {

void MaskableGraphic::Reflect(TypeBuilder<MaskableGraphic>& t) {
    t.Base<Graphic>().Field("maskable", &MaskableGraphic::maskable_);
}

}  // namespace engine
