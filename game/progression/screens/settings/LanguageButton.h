#pragma once
// One row of the language list: the language's own name on a back that shows whether it is current.
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolableBehaviour.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/controls/PersistentEvent.h"

class LanguageButton : public PoolableBehaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Texture> activeSprite;
    engine::Ref<engine::Texture> disabledSprite;
    engine::Ref<BaseEventButton> button;

    // The inner button's click.
    PersistentEvent& Clicked();
    void Init(const std::string& text);
    void SetActive(bool active);
    // Whether it shows the current language's look.
    bool IsActiveLook() const { return activeLook_; }

    static void Reflect(engine::TypeBuilder<LanguageButton>& t);

private:
    PersistentEvent noButton_;  // what Clicked answers without a button
    bool activeLook_ = false;
};
