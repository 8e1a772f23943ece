#pragma once
// The base of plain data contexts.
#include "engine/core/Object.h"
#include "game/ui/binding/ObservableData.h"

class BaseDataContext : public engine::Object {
protected:
    BaseDataContext() = default;

private:
    ObservableData<int> test;
};
