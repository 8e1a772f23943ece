#pragma once
// Put on an object the camera may follow: scales the camera's zoom and its limits.
#include "engine/runtime/Component.h"

class CameraZoomData : public engine::Behaviour {
public:
    float zoom = 1.0f;

    float Zoom() const { return zoom; }

    static void Reflect(engine::TypeBuilder<CameraZoomData>& t);
};
