/*
 * Exposes the mask's one setting to reflection, on top of UIBehaviour.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::Reflect(TypeBuilder<Mask>& t) { t.Base<UIBehaviour>().Field("showMaskGraphic", &Mask::showMaskGraphic_); }
REFLECT_TYPE(Mask);

}  // namespace engine
