#pragma once
// A sample data context: the B key puts random values into its two observable fields.
#include <string>
#include <string_view>

#include "engine/runtime/Component.h"
#include "game/ui/binding/IDataContextProvider.h"
#include "game/ui/binding/ObservableData.h"

class DataContext : public engine::Behaviour, public IObservableFields {
public:
    int test = 0;
    std::string test2;
    ObservableData<int> asd{5};
    ObservableData<std::string> someText{"sdf"};

    ObservableBase* FindObservable(std::string_view name) override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<DataContext>& t);
};
