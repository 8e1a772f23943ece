/*
 * Registers the type for reflection and measures width only after the base class's own horizontal
 * pass.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

REFLECT_TYPE(VerticalLayoutGroup);

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

}  // namespace engine
