#pragma once
// The damage an attacker lends to the damagers and projectile spawners that act for it.
class IAttackData {
public:
    virtual ~IAttackData() = default;
    virtual int Attack() const = 0;
};
