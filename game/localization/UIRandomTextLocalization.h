#pragma once
// Shows one of several keys on a translated label, the next one at every enabling.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/localization/UITextLocalization.h"

class UIRandomTextLocalization : public engine::Behaviour {
public:
    engine::Ref<UITextLocalization> textLabel;
    std::vector<std::string> keys;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<UIRandomTextLocalization>& t);

private:
    int index = 0;
};
