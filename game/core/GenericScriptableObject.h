#pragma once
// A tuning asset that holds one value set in data.
#include "engine/runtime/ScriptableObject.h"

template <class T>
class GenericScriptableObject : public engine::ScriptableObject {
public:
    T Value{};

    static void Reflect(engine::TypeBuilder<GenericScriptableObject<T>>& t) {
        t.template Base<engine::ScriptableObject>().Field("Value", &GenericScriptableObject<T>::Value);
    }
};
