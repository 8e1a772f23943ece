#pragma once
// The phone's vibration motor as a service: a pulse of a chosen kind, only while Active.
#include <cstdint>

#include "engine/core/Object.h"

class AbstractDeviceVibrator : public engine::Object {
public:
    enum class VibrationType : uint8_t { Light = 0, Midium = 1, Heavy = 2, Double = 3, Triple = 4 };

    bool Active = true;

    virtual bool IsSupported() const = 0;
    void Vibrate(VibrationType type) {
        if (Active) VibrateInternal(type);
    }

protected:
    virtual void VibrateInternal(VibrationType type) = 0;
};
