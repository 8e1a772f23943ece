/*
 * Offers two observable fields by name and changes them on a key press, which drives whatever is
 * bound to them.
 */
#include "game/ui/binding/DataContext.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

void DataContext::Reflect(engine::TypeBuilder<DataContext>& t) {
    t.Base<engine::Behaviour>().Field("test", &DataContext::test).Field("test2", &DataContext::test2);
}

REFLECT_TYPE(DataContext);

// Names must match exactly, case included. The pointer is to a member, so it lasts only as long as
// this component.
ObservableBase* DataContext::FindObservable(std::string_view name) {
    if (name == "asd") return &asd;
    if (name == "someText") return &someText;
    return nullptr;
}

void DataContext::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::B)) return;
    asd.SetValue(static_cast<int>(engine::Random::value()) * 100);
    someText.SetValue(engine::Format("Random value string {0}", engine::Random::value()));
}
