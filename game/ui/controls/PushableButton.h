#pragma once
// PushableButton: a button that visibly sinks while pressed: its content moves by moveOffset and
// its shadow hides. Its click is ignored while another button's click is pending, but it never
// holds a click as pending itself; it calls OnClick before it raises Clicked.
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "game/ui/controls/BaseEventButton.h"

class PushableButton : public BaseEventButton,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerClickHandler {
public:
    // Each may be missing.
    engine::Ref<engine::RectTransform> moveRoot;   // its upper-right offset moves when pushed
    engine::Ref<engine::RectTransform> imageRoot;  // its lower-left offset moves when pushed
    engine::Vector2 moveOffset;
    engine::Ref<engine::Shadow> shadow;  // shown only at rest

    // The pressed or the rest look.
    void SetPushed(bool pushed);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<PushableButton>& t);

protected:
    virtual void OnDown() {}
    virtual void OnUp() {}

private:
    void Release();
};
