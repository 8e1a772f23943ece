/*
 * Runs the base class's horizontal pass, then totals the row's width inputs.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

REFLECT_TYPE(HorizontalLayoutGroup);

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

}  // namespace engine
