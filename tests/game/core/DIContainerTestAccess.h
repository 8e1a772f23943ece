#pragma once
// Lets tests register services the way the container does when it wakes.
#include <utility>

#include "game/core/DIContainer.h"

struct DIContainerTestAccess {
    template <class TService>
    static void RegisterAs(engine::Object* service) {
        DIContainer::RegisterAs<TService>(service);
    }
    template <class TService>
    static void RegisterDynamicAs(DIContainer::Factory factory) {
        DIContainer::RegisterDynamicAs<TService>(std::move(factory));
    }
};
