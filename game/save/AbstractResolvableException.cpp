#include "game/save/AbstractResolvableException.h"

#include <utility>

void AbstractResolvableException::Resolve() const {
    // Cleared before running, so an action that resolves again does not run twice.
    auto action = std::exchange(resolveAction, nullptr);
    if (action) action();
}
