#pragma once
// A bubble with the knife's portrait, placed at an anchor; a tap on it closes it. Its texts are
// the template's own.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/ui/windows/UITweenWindow.h"

class KnifeData;

class CharacterBioScreen : public UITweenWindow, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::RectTransform> panelRoot;
    engine::Ref<engine::RectTransform> targetAnchor;
    engine::Ref<engine::Image> characterIcon;

    CharacterBioScreen* InitSelf(KnifeData* knifeData);
    // The tween opening, then the panel moves to the anchor (its depth kept).
    void Open() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<CharacterBioScreen>& t);
};
