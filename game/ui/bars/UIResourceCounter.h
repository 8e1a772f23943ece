#pragma once
// The wallet's count of one resource. For now only what the top bar needs: a click on the
// counter raises Clicked. The count, its animations and the clickable flag complete this class.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"

class UIResourceCounter : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Event<> Clicked;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<UIResourceCounter>& t);
};
