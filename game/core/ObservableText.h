#pragma once
// A text label that reports every write of its text, also of the same text.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"

class ObservableText : public engine::Text {
public:
    engine::Event<> OnChange;

    // The label redraws only when the text differs; OnChange is raised every time.
    void SetText(std::string text);

    static void Reflect(engine::TypeBuilder<ObservableText>& t) { t.Base<engine::Text>(); }
};
