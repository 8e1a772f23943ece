#pragma once
// Keeps the text label on its object translated: the key's translation, optionally
// formatted with arguments and upper-cased, in the current language's font.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationComponent.h"

class UITextLocalization : public LocalizationComponent {
public:
    bool toUpperCase = true;
    bool useArgs = false;  // use stringArgs instead of the arguments given in code
    std::vector<std::string> stringArgs;

    // Arguments for the translation's placeholders {0}, {1}...; texts are copied.
    void SetFormatArgs(std::vector<engine::FormatArg> formatArgs);
    void Localize() override;

    engine::Text* label();

    static void Reflect(engine::TypeBuilder<UITextLocalization>& t);

private:
    std::string Translate();

    engine::Ref<engine::Text> m_text;
    std::optional<std::vector<engine::FormatArg>> args;
};
