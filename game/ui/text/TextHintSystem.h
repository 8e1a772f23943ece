#pragma once
// Shows the tutorial's text hints; a plain service built by the container.
#include "engine/core/Object.h"

class TextHintSystem : public engine::Object {
public:
    TextHintSystem() : engine::Object("TextHintSystem") {}
};
