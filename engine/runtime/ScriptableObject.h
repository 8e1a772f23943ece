#pragma once
// ScriptableObject: a tuning asset; its name is its file name.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class ScriptableObject : public Object {
public:
    // Called once after the asset's fields have been read.
    virtual void OnLoaded() {}
    static void Reflect(TypeBuilder<ScriptableObject>&) {}
};

}  // namespace engine
