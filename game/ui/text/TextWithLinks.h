#pragma once
// A text label with clickable links; a click raises LinkClicked with the link's name.
#include <string>

#include "engine/core/Event.h"
#include "engine/runtime/Component.h"

class TextWithLinks : public engine::Behaviour {
public:
    engine::Event<std::string> LinkClicked;  // the clicked link's name ("policy", "terms")

    static void Reflect(engine::TypeBuilder<TextWithLinks>& t) { t.Base<engine::Behaviour>(); }
};
