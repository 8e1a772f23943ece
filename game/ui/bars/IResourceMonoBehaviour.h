#pragma once
// Content loaded on demand that has things to release before it is destroyed.
class IResourceMonoBehaviour {
public:
    virtual ~IResourceMonoBehaviour() = default;
    virtual void Unload() = 0;
};
