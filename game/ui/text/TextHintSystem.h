#pragma once
// Carries the tutorial's text hints to the hint window: a plain service built by the container.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class TextHintSystem : public engine::Object {
public:
    // A localization key; empty to take the hint down.
    engine::Event<std::string> HintRequested;

    TextHintSystem() : engine::Object("TextHintSystem") {}

    void OnHintRequest(const std::string& key) { HintRequested.Raise(key); }
};
