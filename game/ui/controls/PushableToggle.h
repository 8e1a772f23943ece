#pragma once
// PushableToggle: a pushable button that flips a state on its click, raising ValueChanged before
// Clicked. Its owner applies the first state (SetActive); creation applies nothing.
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/controls/PushableButton.h"

class PushableToggle : public PushableButton {
public:
    engine::Event<bool> ValueChanged;
    engine::Ref<engine::Image> image;  // shows activeSprite or disabledSprite
    engine::Ref<engine::Texture> activeSprite;
    engine::Ref<engine::Texture> disabledSprite;
    engine::Ref<engine::GameObject> activeObject;    // may be missing
    engine::Ref<engine::GameObject> disabledObject;  // may be missing
    bool active = false;

    // Stores the state and shows its look; raises ValueChanged unless silent.
    void SetActive(bool isActive, bool silent);

    static void Reflect(engine::TypeBuilder<PushableToggle>& t);

protected:
    void OnClick() override;
};
