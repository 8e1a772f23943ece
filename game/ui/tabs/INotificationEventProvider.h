#pragma once
// A window that counts notifications for the badge of its tab (knives that can be unlocked or
// upgraded, for the roster).
#include "engine/core/Event.h"

class INotificationEventProvider {
public:
    virtual ~INotificationEventProvider() = default;

    // Raised with the new count while tracked.
    virtual engine::Event<int>& NotificationsCountChanged() = 0;
    // The current count; tracking starts.
    virtual int InitNotificator() = 0;
    // Tracking stops.
    virtual void DisposeNotificator() = 0;
};
