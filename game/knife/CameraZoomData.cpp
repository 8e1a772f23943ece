/*
 * Registers the followed object's zoom factor as a reflected field.
 */
#include "game/knife/CameraZoomData.h"

REFLECT_TYPE(CameraZoomData);

void CameraZoomData::Reflect(engine::TypeBuilder<CameraZoomData>& t) {
    t.Base<engine::Behaviour>().Field("zoom", &CameraZoomData::zoom);
}
