#pragma once
// The component base of pooled scene objects.
#include <cstdint>

#include "engine/runtime/Component.h"
#include "game/core/IPoolable.h"

class PoolableBehaviour : public engine::Behaviour, public IPoolable {
public:
    uint64_t PoolId() const override { return poolId_; }
    void SetPoolId(uint64_t id) override { poolId_ = id; }
    // Returns the object to its pool; knives and pooled sounds do more first.
    virtual void PushToPool();

    static void Reflect(engine::TypeBuilder<PoolableBehaviour>& t) { t.Base<engine::Behaviour>(); }

private:
    uint64_t poolId_ = 0;
};
