#pragma once
// Grows or shifts its element by the inset a safe-area fitter applied, computed always from the
// element's layout at its first refresh.
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screen/SafeAreaCompensationMode.h"

class SafeAreaFitter;

class SafeAreaCompensator : public engine::Behaviour {
public:
    engine::Ref<SafeAreaFitter> safeAreaFitter;
    SafeAreaCompensationMode compensationMode = SafeAreaCompensationMode::Top;

    // Re-applies the compensation; without a fitter, or with a fitter whose anchors span no
    // height, the element stays as it is.
    void Refresh();

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<SafeAreaCompensator>& t);

private:
    engine::RectTransform* rect();

    bool isInitialized = false;
    engine::Vector2 initOffsetMax;
    engine::Vector2 initAnchoredPosition;
    engine::Vector2 initSizeDelta_;  // with the two above, the whole recorded layout
    engine::RectTransform* rectTransform_ = nullptr;
};
