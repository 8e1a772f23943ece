#pragma once
// A body that sits stuck in a world object: the knife. What dies or breaks lets go of the
// bodies stuck in it through this, so world objects need not know the knife.
class IStuckBody {
public:
    // Frees the body without a throw; raises nothing.
    virtual void Unstuck() = 0;

protected:
    ~IStuckBody() = default;
};
