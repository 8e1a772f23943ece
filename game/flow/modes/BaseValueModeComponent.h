#pragma once
// A mode component that holds one value and announces every write of it.
#include "engine/core/Event.h"
#include "game/flow/modes/BaseModeComponent.h"

template <class T>
class BaseValueModeComponent : public BaseModeComponent {
public:
    engine::Event<T> Changed;

    const T& Value() const { return mValue; }
    // Raises Changed every time, also when the value stays the same.
    void SetValue(T value) {
        mValue = value;
        Changed.Raise(mValue);
    }

protected:
    T mValue{};
};
