#pragma once
// A character panel: the knife's portrait on its colour, its name, a health bar and the
// indicator of a skill at work.
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localization/UITextLocalization.h"
#include "game/ui/windows/UIWindow.h"

class AbstractScriptableSkill;
class KnifeData;

class CharacterGameUI : public UIWindow {
public:
    static constexpr const char* HP_FORMAT = "{0} / {1}";

    engine::Ref<engine::Image> charIcon;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<UITextLocalization> nameLabel;
    engine::Ref<engine::Text> hpLabel;
    engine::Ref<engine::Slider> hpSlider;

    using UIWindow::Open;
    void Open(KnifeData* knifeData);
    void UpdateHp(int hp, int maxHp);
    // Skills carry no picture yet: the indicator shows its own.
    void ShowSkillIndicator(AbstractScriptableSkill* skill);
    void HideSkillIndicator();

    static void Reflect(engine::TypeBuilder<CharacterGameUI>& t);
};
