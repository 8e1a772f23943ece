#pragma once
// Marks a projectile: it handles its own contacts with the knife, so the knife ignores them.
class IProjectile {
public:
    virtual ~IProjectile() = default;
};
