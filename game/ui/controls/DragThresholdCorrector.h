#pragma once
// DragThresholdCorrector: scales the event system's drag threshold to the screen's density, so a
// drag needs the same finger travel on every phone: BASE_TH pixels at BASE_PPI dots per inch.
#include "engine/runtime/Component.h"
#include "engine/ui/EventSystem.h"

class DragThresholdCorrector : public engine::Behaviour {
public:
    static constexpr int BASE_TH = 6;
    static constexpr int BASE_PPI = 210;

    engine::Ref<engine::EventSystem> eventSystem;

    // The threshold in pixels for a density: dpi truncated, times BASE_TH, over BASE_PPI (integers).
    static int ThresholdFor(float dpi);

    void Start() override;

    static void Reflect(engine::TypeBuilder<DragThresholdCorrector>& t);
};
