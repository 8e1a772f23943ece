#pragma once
// Shows a bound text field in the text label of its object.
#include "engine/ui/Text.h"
#include "game/ui/binding/BaseBinding.h"

class TextBinding : public BaseBinding {
public:
    void Awake() override;
    // Text, or empty; any other value is refused with an error.
    void Handle(const std::any& value) override;

    static void Reflect(engine::TypeBuilder<TextBinding>& t) { t.Base<BaseBinding>(); }

private:
    engine::Ref<engine::Text> text;
};
