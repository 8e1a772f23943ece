#pragma once
// A switch value of the audio middleware: a group id and a value id (32-bit hashes of their names).
#include <cstdint>

#include "engine/core/Reflection.h"

struct AudioSwitch {
    uint32_t groupId = 0;
    uint32_t valueId = 0;

    bool IsValid() const { return groupId != 0 && valueId != 0; }

    static void Reflect(engine::TypeBuilder<AudioSwitch>& t) {
        t.Field("groupId", &AudioSwitch::groupId).Field("valueId", &AudioSwitch::valueId);
    }
};
