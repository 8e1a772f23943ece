#pragma once
// A data context and the name of one of its fields, as data.
#include <string>

#include "engine/core/Reflection.h"
#include "game/ui/binding/DataContext.h"

struct ContextDataPath {
    engine::Ref<DataContext> context;
    std::string path;

    static void Reflect(engine::TypeBuilder<ContextDataPath>& t) {
        t.Field("context", &ContextDataPath::context).Field("path", &ContextDataPath::path);
    }
};
