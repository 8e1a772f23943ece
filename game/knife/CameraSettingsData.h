#pragma once
// The settings a level gives the camera.
#include "engine/core/Reflection.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

struct CameraSettingsData {
    float distance = 20.0f;  // framing body distance; also the depth of WorldViewRectSize
    float zoom = 1.0f;
    float maxZoom = 1.5f;
    float minZoom = 0.5f;
    float speed = 5.0f;                     // follow speed, per second
    float acceleration = 2.0f;              // rate of the acceleration ramp, per second
    engine::Vector3 rotation;               // local Euler angles of the default virtual camera, degrees
    bool moveRotation = false;              // yaw the camera with the horizontal movement
    engine::Vector2 offset = {0.5f, 0.5f};  // the target's screen X and Y (Y from the top)

    static void Reflect(engine::TypeBuilder<CameraSettingsData>& t);
};
