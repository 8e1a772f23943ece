#pragma once
// The base of interface components that follow an observable field of a data context,
// named by `path`. The first enabling subscribes; the binding then follows the field, also
// while disabled, until it is destroyed. Enabling again adds nothing unless the field found
// is another one, which then replaces the first.
#include <any>
#include <string>

#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/ui/binding/IDataContextProvider.h"

class BaseBinding : public engine::Behaviour {
public:
    engine::Ref<engine::Component> contextProviderObject;  // the provider
    std::string path;                                      // the bound field's name

    void SetDataContext(IDataContextProvider* provider) { contextProvider = provider; }
    // A new value of the bound field.
    virtual void Handle(const std::any& value) = 0;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<BaseBinding>& t);

protected:
    engine::Ref<IDataContextProvider> contextProvider;

private:
    engine::Subscription subscription_;
    const ObservableBase* observed_ = nullptr;  // the field subscription_ follows
};
