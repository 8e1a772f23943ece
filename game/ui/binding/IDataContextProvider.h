#pragma once
// Gives bindings the data context they read observable fields from.
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/binding/ObservableData.h"

// A data context names its observable fields, so a binding can find one by its path.
class IObservableFields {
public:
    virtual ~IObservableFields() = default;
    // None when the context has no observable field of that name.
    virtual ObservableBase* FindObservable(std::string_view name) = 0;
};

class IDataContextProvider {
public:
    virtual ~IDataContextProvider() = default;
    virtual engine::Object* GetDataContext() = 0;
};
