#pragma once
// A sound event chosen in data: its name and the id the middleware knows it by.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

struct AudioEventReference {
    std::string name;
    uint32_t id = 0;  // 0: taken from the name

    uint32_t Id() const;
    bool IsValid() const { return Id() != 0; }
    // Nothing when not valid.
    void Post(GameObject* gameObject) const;

    static void Reflect(TypeBuilder<AudioEventReference>& t);
};

}  // namespace engine
