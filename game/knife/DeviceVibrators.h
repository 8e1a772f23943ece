#pragma once
// The device vibrators of the builds. None is registered in the container in this build, so the
// knife's haptics stay off; tests and tools register one by hand.
#include "game/knife/AbstractDeviceVibrator.h"

// The phone build's: no pulse.
class IOSDeviceVibrator : public AbstractDeviceVibrator {
public:
    bool IsSupported() const override { return false; }

protected:
    void VibrateInternal(VibrationType) override {}
};

// The editor's: supported, no pulse.
class EditorDeviceVibrator : public AbstractDeviceVibrator {
public:
    bool IsSupported() const override { return true; }

protected:
    void VibrateInternal(VibrationType) override {}
};

// The desktop's: each pulse goes to the engine's vibration stand-in, which records it, with the
// type's number as its pattern.
class StandInDeviceVibrator : public AbstractDeviceVibrator {
public:
    bool IsSupported() const override;

protected:
    void VibrateInternal(VibrationType type) override;
};
