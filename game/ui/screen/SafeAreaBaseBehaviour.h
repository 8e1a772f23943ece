#pragma once
// The base of interface components that fit their rect to the screen's safe area.
// Refresh runs when the component is created and one frame after its rect changes
// size while active (a newer change restarts the wait).
#include "engine/core/Rect.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class SafeAreaBaseBehaviour : public engine::UIBehaviour {
public:
    // The part of the screen clear of notches (pixels, origin bottom-left).
    static engine::Rect GetSafeArea();
    // The own rect, looked up once.
    engine::RectTransform* rect();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<SafeAreaBaseBehaviour>& t) { t.Base<engine::UIBehaviour>(); }

protected:
    virtual void Refresh() = 0;
    void OnRectTransformDimensionsChange() override;

    engine::Rect lastSafeArea;

private:
    engine::Routine RefreshNextFrame();

    engine::RectTransform* rectTransform_ = nullptr;
    engine::RoutineHandle pendingRefresh_;
};
