/*
 * Registers the settings asset with reflection, exposing its data struct as one field.
 */
#include "game/knife/CameraSettings.h"

REFLECT_TYPE(CameraSettings);

void CameraSettings::Reflect(engine::TypeBuilder<CameraSettings>& t) {
    t.Base<engine::ScriptableObject>().Field("data", &CameraSettings::data);
}
