/*
 * Finds the observable in steps, from provider to context to named field, and forwards its
 * changes, boxed, to the derived class's Handle.
 */
#include "game/ui/binding/BaseBinding.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"

void BaseBinding::Reflect(engine::TypeBuilder<BaseBinding>& t) {
    t.Base<engine::Behaviour>()
        .Field("contextProviderObject", &BaseBinding::contextProviderObject)
        .Field("path", &BaseBinding::path);
}

void BaseBinding::OnEnable() {
    contextProvider = dynamic_cast<IDataContextProvider*>(contextProviderObject.get());
    engine::Object* context = contextProvider ? contextProvider->GetDataContext() : nullptr;
    auto* fields = dynamic_cast<IObservableFields*>(context);
    ObservableBase* observable = fields ? fields->FindObservable(path) : nullptr;
    if (!observable) {
        // A failed lookup ends here and leaves an earlier subscription as it was.
        engine::Log::Error("BaseBinding '" + gameObject()->name() + "': no observable field '" + path +
                           "' in its data context");
        return;
    }
    if (observable == observed_ && subscription_.active()) return;
    observed_ = observable;
    // Subscribing to an ObservableData does not send its current value; Handle first runs at the
    // next change.
    subscription_ =
        observable->Track(observable->SubscribeBoxed(this, [this](const std::any& value) { Handle(value); }));
}
