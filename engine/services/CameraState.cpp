/*
 * Lists the lens fields for reflection, leaving out aspect, which each camera update sets anew.
 */
#include "engine/services/CameraState.h"

namespace engine {

void LensSettings::Reflect(TypeBuilder<LensSettings>& t) {
    t.Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
}

}  // namespace engine
