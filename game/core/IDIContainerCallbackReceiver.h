#pragma once
// A service that wants to hear when the container has registered everything.

class IDIContainerCallbackReceiver {
public:
    virtual ~IDIContainerCallbackReceiver() = default;
    // Called once, in registration order, after every service and asset is registered.
    virtual void DIContainerSetupDone() = 0;
};
