#pragma once
// A service looked up on first use: for holders that exist before their service
// does (a level part that needs the level). Retries while the lookup gives none;
// once resolved it keeps that answer for the holder's life (none once destroyed).
#include "engine/core/Object.h"
#include "game/core/DIContainer.h"

template <class T>
class LazyInjectProperty {
public:
    T* GetOrInject() {
        if (!resolved_) {
            if (T* found = DIContainer::Get<T>()) {
                property = engine::Ref<T>(found);
                resolved_ = true;
            }
        }
        return property.get();
    }
    operator T*() { return GetOrInject(); }
    T* operator->() { return GetOrInject(); }

private:
    engine::Ref<T> property;
    bool resolved_ = false;
};
