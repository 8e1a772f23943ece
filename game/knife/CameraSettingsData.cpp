/*
 * Gives reflection the nine camera settings by name. The struct has no base to declare, and the
 * strings are separate from the members, so renaming a member leaves its key alone.
 */
#include "game/knife/CameraSettingsData.h"

void CameraSettingsData::Reflect(engine::TypeBuilder<CameraSettingsData>& t) {
    t.Field("distance", &CameraSettingsData::distance)
        .Field("zoom", &CameraSettingsData::zoom)
        .Field("maxZoom", &CameraSettingsData::maxZoom)
        .Field("minZoom", &CameraSettingsData::minZoom)
        .Field("speed", &CameraSettingsData::speed)
        .Field("acceleration", &CameraSettingsData::acceleration)
        .Field("rotation", &CameraSettingsData::rotation)
        .Field("moveRotation", &CameraSettingsData::moveRotation)
        .Field("offset", &CameraSettingsData::offset);
}
