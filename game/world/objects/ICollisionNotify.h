#pragma once
// Hears the contacts of a compound body through the CollisionNotifier on the body's object.
namespace engine {
class Collision;
}

class ICollisionNotify {
public:
    virtual ~ICollisionNotify() = default;
    virtual void OnCollisionNotify(const engine::Collision& collision) = 0;
};
