/*
 * Sets the drag threshold a single time, at start, from the density the screen reports then.
 */
#include "game/ui/controls/DragThresholdCorrector.h"

#include "engine/render/Screen.h"

// Multiplying before the integer division keeps precision: 420.7 dpi gives 420 * 6 / 210 = 12, and
// 200 dpi gives 1200 / 210 = 5.
int DragThresholdCorrector::ThresholdFor(float dpi) { return static_cast<int>(dpi) * BASE_TH / BASE_PPI; }

void DragThresholdCorrector::Start() {
    if (eventSystem) eventSystem->SetPixelDragThreshold(ThresholdFor(engine::Screen::dpi()));
}

void DragThresholdCorrector::Reflect(engine::TypeBuilder<DragThresholdCorrector>& t) {
    t.Base<engine::Behaviour>().Field("eventSystem", &DragThresholdCorrector::eventSystem);
}

REFLECT_TYPE(DragThresholdCorrector);
