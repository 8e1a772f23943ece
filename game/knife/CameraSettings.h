#pragma once
// A level's camera settings as a tuning asset.
#include "engine/runtime/ScriptableObject.h"
#include "game/knife/CameraSettingsData.h"

class CameraSettings : public engine::ScriptableObject {
public:
    CameraSettingsData data;

    operator CameraSettingsData() const { return data; }  // a copy

    static void Reflect(engine::TypeBuilder<CameraSettings>& t);
};
