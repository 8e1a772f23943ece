#pragma once
// Something a pool can hold: it remembers the template it was made from.
#include <cstdint>

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The instance id of the template the object was made from; 0 when no pool made it.
    virtual uint64_t PoolId() const = 0;
    virtual void SetPoolId(uint64_t id) = 0;
};
