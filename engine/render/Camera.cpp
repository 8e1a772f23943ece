/*
 * Keeps a camera's view and projection settings, derives matrices from them on demand, and
 * converts points and rays between world, viewport and screen space. View and Projection each hold
 * a cache that is rebuilt when one of its recorded inputs differs, so setters need not invalidate
 * anything. Conversions go through viewport space, where x and y run from 0 to 1 across the
 * camera's rectangle and z is the depth in view space. The bent variants apply the world bend
 * before projecting, or undo it along a ray. Enabling and disabling add the camera to and remove
 * it from the render pipeline's list, which the static lookups read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"

namespace engine {

REFLECT_TYPE(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Base<Behaviour>()
        .Field("orthographic", &Camera::orthographic_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("aspect", &Camera::aspect_)
        .Field("depth", &Camera::depth_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Field("rect", &Camera::rect_)
        .Field("targetTexture", &Camera::targetTexture_)
        .Field("bend", &Camera::bend_);
}

// The first listed camera with the tag wins; without one the first in the list serves, and the
// result is null when the list is empty.
Camera* Camera::main() {
    const auto& cameras = allCameras();
    for (auto* c : cameras)
        if (c->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() { return RenderPipeline::Get().cameras(); }

void Camera::OnEnable() { RenderPipeline::Get().AddCamera(this); }

void Camera::OnDisable() { RenderPipeline::Get().RemoveCamera(this); }

float Camera::aspect() const {
    // A positive value overrides the ratio; otherwise it follows the pixel rectangle, and so the
    // target's size, with 1 for a rectangle without height.
    if (aspect_ > 0.0f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::targetWidth() const {
    return targetTexture_ ? static_cast<float>(targetTexture_->width()) : static_cast<float>(Screen::width());
}

float Camera::targetHeight() const {
    return targetTexture_ ? static_cast<float>(targetTexture_->height()) : static_cast<float>(Screen::height());
}

Rect Camera::pixelRect() const {
    float w = targetWidth(), h = targetHeight();
    // The rectangle is stored in fractions of the target: x 0.5 and width 0.5 on a target 1920
    // wide give pixels 960 to 1920.
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// The returned reference is to the cache itself, so a later call may change what it shows.
const Camera::ViewCache& Camera::View() const {
    const Transform* t = transform();
    const uint32_t components = gameObject()->componentsVersion();
    auto& c = viewCache_;
    if (c.known && c.transform == t && c.components == components && c.version == t->version()) return c;
    // The scale is fixed at one, so a scaled object does not stretch what its camera sees.
    c.cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    c.worldToCamera = c.cameraToWorld.inverse();
    c.transform = t;
    c.components = components;
    c.version = t->version();
    c.known = true;
    return c;
}

const Camera::ProjectionCache& Camera::Projection() const {
    // Every input of the projection has to be in this key; one left out could change without the
    // cache being rebuilt. The custom matrix is represented by its version number.
    const ProjectionSource source{orthographic_,  fieldOfView_, orthographicSize_,       nearClipPlane_,
                                  farClipPlane_,  aspect(),     customProjection_,       customProjectionVersion_};
    auto& c = projectionCache_;
    if (c.known && c.source == source) return c;
    if (customProjection_) {
        c.projection = projection_;
    } else if (!orthographic_) {
        c.projection = Matrix4x4::Perspective(fieldOfView_, source.aspect, nearClipPlane_, farClipPlane_);
    } else {
        // The size is half the height of the view: size 5 with aspect 1.6 spans 16 by 10 units.
        float h = orthographicSize_, w = orthographicSize_ * source.aspect;
        c.projection = Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane_, farClipPlane_);
    }
    c.inverse = c.projection.inverse();
    c.source = source;
    c.known = true;
    return c;
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return View().cameraToWorld; }

Matrix4x4 Camera::worldToCameraMatrix() const { return View().worldToCamera; }

Matrix4x4 Camera::projectionMatrix() const { return Projection().projection; }

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    projection_ = m;
    customProjection_ = true;
    // Without a new version, a second custom matrix would compare equal to the first and the
    // cached one would stay in use.
    ++customProjectionVersion_;
}

Matrix4x4 Camera::cullingMatrix() const {
    // A custom culling matrix replaces the product entirely and no longer follows the camera.
    return customCulling_ ? culling_ : projectionMatrix() * worldToCameraMatrix();
}

void Camera::SetCullingMatrix(const Matrix4x4& m) {
    culling_ = m;
    customCulling_ = true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = View().worldToCamera.MultiplyPoint3x4(world);
    Vector4 clip = Projection().projection * Vector4(view, 1.0f);
    // A point in the camera's own plane has no projection; keep it finite.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // After the divide, -1 to 1 becomes 0 to 1, so 0.5 maps to 0.75. The z is the view depth, not
    // the projected one, which is what ViewportToWorldPoint expects back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4x4& inverse = Projection().inverse;
    float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    // The viewport position is unprojected onto both clip planes, and the point at the wanted
    // depth lies on the line between them, in perspective and orthographic views alike.
    Vector3 nearPoint = inverse.MultiplyPoint({x, y, -1.0f});
    Vector3 farPoint = inverse.MultiplyPoint({x, y, 1.0f});
    float span = farPoint.z - nearPoint.z;
    // With planes at 0.3 and 100.3, a depth of 50.3 gives 0.5. The value is not clamped, so depths
    // outside the planes work too.
    float t = span != 0.0f ? (viewport.z - nearPoint.z) / span : 0.0f;
    return View().cameraToWorld.MultiplyPoint3x4(Vector3::LerpUnclamped(nearPoint, farPoint, t));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // A rectangle without width or height gives 0 instead of a division by zero.
    float x = r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    float y = r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Taking both ends from the clip planes gives parallel rays in an orthographic view and
    // spreading ones in perspective.
    Vector3 from = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    Vector3 to = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane_});
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Vector3 Camera::BentWorldToViewportPoint(Vector3 world) const {
    return WorldToViewportPoint(bend_.Bend(world, transform()->position()));
}

Vector3 Camera::BentWorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(BentWorldToViewportPoint(world));
}

void Camera::BentScreenPointToPath(Vector3 screen, std::vector<Vector3>& path, float maxDistance) const {
    const Ray ray = ScreenPointToRay(screen);
    // The ray starts on the near plane; along it, depth grows by the cosine to the view axis.
    const float cosine = Vector3::Dot(ray.direction, transform()->forward());
    // The distance is a depth along the view axis, not along the ray; zero or less means the far
    // plane.
    const float depth = maxDistance > 0.0f ? maxDistance : farClipPlane_;
    // A depth of 10.5 with the near plane at 0.5 and a cosine of 0.5 needs a ray of 20. A ray
    // almost square to the axis would get a huge length, so it takes the depth instead.
    const float length = cosine > 1e-6f ? (depth - nearClipPlane_) / cosine : depth;
    bend_.UnbendRay(ray, 0.0f, std::max(length, 0.0f), transform()->position(), path);
}

}  // namespace engine
