#pragma once
// A text label that reports every write of its text, also of the same text, also a write
// through the engine::Text base (localization labels, bindings).
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

class ObservableText : public engine::Text {
public:
    engine::Event<> OnChange;

    static void Reflect(engine::TypeBuilder<ObservableText>& t) { t.Base<engine::Text>(); }

protected:
    void OnTextWritten() override { OnChange.Raise(); }
};
