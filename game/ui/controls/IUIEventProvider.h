#pragma once
// A source of button clicks the click arbitration can hold as pending.
class IUIEventProvider {
public:
    virtual ~IUIEventProvider() = default;
    // Whether the provider still counts as a live source of events.
    virtual bool IsActualEventProvider() const = 0;
};
