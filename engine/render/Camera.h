#pragma once
// Camera: looks down its transform's +z and projects the world onto the screen
// (or onto a texture). Screen points are pixels from the bottom-left, y up, with
// z the distance in front of the camera; viewport points run 0..1 over the camera's rect.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBend.h"
#include "engine/runtime/Component.h"

namespace engine {


enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // Projection.
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height, world units
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }
    // Width / height: of the camera's pixel rect unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }

    // Drawing.
    float depth() const { return depth_; }  // lower depths draw first
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Layers drawn: bit n for layer n.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // The part of the target drawn into, 0..1 from the bottom-left.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    // Draws into this texture instead of the screen; null for the screen.
    Texture* targetTexture() const { return targetTexture_.get(); }
    void SetTargetTexture(Texture* texture) { targetTexture_ = Ref<Texture>(texture); }

    // Pixels of the target (screen or texture) and of the camera's part of it.
    float targetWidth() const;
    float targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }

    // Matrices. View space is left-handed, looking down +z; clip space as in Matrix4x4.h.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { customProjection_ = false; }
    // What culling tests against: projection x worldToCamera unless replaced.
    Matrix4x4 cullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& m);
    void ResetCullingMatrix() { customCulling_ = false; }

    // Conversions.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // The curved-world bend applied to what this camera draws, pivoting on its position; off by default.
    const WorldBend& bend() const { return bend_; }
    void SetBend(const WorldBend& bend) { bend_ = bend; }
    // As WorldToViewportPoint / WorldToScreenPoint, where the bend draws the point.
    Vector3 BentWorldToViewportPoint(Vector3 world) const;
    Vector3 BentWorldToScreenPoint(Vector3 world) const;
    // The world path that is drawn under a screen point, from the near plane to maxDistance in
    // front of the camera (the far plane when not positive): the bent screen ray as a polyline.
    void BentScreenPointToPath(Vector3 screen, std::vector<Vector3>& path, float maxDistance = 0.0f) const;

    static void Reflect(TypeBuilder<Camera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The matrices with what they were made from, so conversions per point invert nothing
    // and a change to any input (a setter, data, an animated field) is seen.
    struct ProjectionSource {
        bool orthographic;
        float fieldOfView, orthographicSize, nearClip, farClip, aspect;
        bool custom;
        uint32_t customVersion;
        bool operator==(const ProjectionSource&) const = default;
    };
    struct ProjectionCache {
        bool known = false;
        ProjectionSource source{};
        Matrix4x4 projection, inverse;
    };
    struct ViewCache {
        bool known = false;
        const Transform* transform = nullptr;
        uint32_t components = 0, version = 0;
        Matrix4x4 cameraToWorld, worldToCamera;
    };
    const ProjectionCache& Projection() const;
    const ViewCache& View() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float aspect_ = 0.0f;  // 0: from the pixel rect
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_ = {0.19f, 0.24f, 0.32f, 1.0f};
    int cullingMask_ = -1;
    Rect rect_ = {0.0f, 0.0f, 1.0f, 1.0f};
    Ref<Texture> targetTexture_;
    WorldBend bend_;
    bool customProjection_ = false;
    bool customCulling_ = false;
    Matrix4x4 projection_;
    Matrix4x4 culling_;
    uint32_t customProjectionVersion_ = 0;
    mutable ProjectionCache projectionCache_;
    mutable ViewCache viewCache_;
};

}  // namespace engine
