#pragma once
// A portrait page of the knife selection: the character's face on its colour and its name; a
// tap asks the screen to turn to this page.
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/core/PoolableBehaviour.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/screens/knives/BlobEffect.h"

class KnifeData;

class CharacterSelectIcon : public PoolableBehaviour, public engine::IPointerClickHandler {
public:
    engine::Event<CharacterSelectIcon*> Clicked;

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> back;
    engine::Ref<UITextLocalization> nameLabel;
    engine::Ref<BlobEffect> blobEffect;

    void Init(KnifeData* knifeData, engine::Vector3 blobEffectWorldCenter);
    // Raises Clicked and posts the button sound on the icon's object.
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<CharacterSelectIcon>& t);
};
