/*
 * Checks that a camera's conversions between world, viewport and screen space agree with each
 * other, with the frustum, with rays and with visibility tests. The single tests build a camera
 * through the fixture and compare it with numbers worked out for a 540 by 960 screen and a 60
 * degree vertical field of view. The parameterised suite at the end builds two equal cameras, uses
 * one so that it fills its kept matrices, applies the same change to both and expects equal
 * answers. Use must come before the change there, or a stale matrix could not show.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Mathf.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

class CameraTest : public RenderFixture {};

struct Placement {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// Both projections are tried unrotated at the origin and then moved and turned, because an
// identity transform would hide a wrong order of rotation and translation.
const Placement kPlacements[] = {
    {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective turned", false, {1, 2, -10}, {10, 30, 5}},
    {"orthographic at origin", true, {0, 0, 0}, {0, 0, 0}},
    {"orthographic turned", true, {-3, 1, -8}, {-20, 45, 0}},
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 12}, {-4, 3, 30}, {0.2f, 0.1f, 1}};
    for (const auto& p : kPlacements) {
        SCOPED_TRACE(p.name);
        Camera* cam = MakeCamera(p.position, p.euler);
        cam->SetOrthographic(p.orthographic);
        for (Vector3 local : points) {
            // The points are given relative to the camera, so local.z is the expected depth
            // whatever the placement.
            Vector3 world = cam->transform()->TransformPoint(local);
            Vector3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance in front of the camera";
            EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, 2e-3f));
            Vector3 viewport = cam->WorldToViewportPoint(world);
            EXPECT_TRUE(Near(cam->ViewportToWorldPoint(viewport), world, 2e-3f));
        }
    }
}

TEST_F(CameraTest, ViewportAndScreenConvertOverThePixelRect) {
    Camera* cam = MakeCamera({0, 0, 0});
    EXPECT_TRUE(Near(cam->ViewportToScreenPoint({0, 0, 3}), {0, 0, 3}));
    EXPECT_TRUE(Near(cam->ViewportToScreenPoint({1, 1, 3}), {540, 960, 3}));
    // The rect is in fractions of the screen: x starts at 0.5 * 540 = 270 and y at 0.25 * 960 =
    // 240, and the far corner is (540, 720). The middle is therefore (405, 480). Depth passes
    // through unchanged in both directions.
    cam->SetRect({0.5f, 0.25f, 0.5f, 0.5f});
    EXPECT_TRUE(Near(cam->ViewportToScreenPoint({0, 0, 0}), {270, 240, 0}));
    EXPECT_TRUE(Near(cam->ViewportToScreenPoint({1, 1, 0}), {540, 720, 0}));
    EXPECT_TRUE(Near(cam->ScreenToViewportPoint({405, 480, 7}), {0.5f, 0.5f, 7}));
    EXPECT_NEAR(cam->aspect(), 270.0f / 480.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenIsBottomLeftWithYUp) {
    Camera* cam = MakeCamera({0, 0, 0});
    // A point on the view axis lands in the middle of the screen, 540 / 2 and 960 / 2, and keeps
    // its distance as z.
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(Near(centre, {270, 480, 10}, 1e-3f));
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, centre.y);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, centre.x);
}

TEST_F(CameraTest, FrustumEdgesMatchFieldOfViewAndOrthographicSize) {
    Camera* cam = MakeCamera({0, 0, 0});
    const float d = 10.0f;
    // 30 degrees is half the vertical field of view. At distance 10 the half height is about 5.77,
    // and the aspect of 0.5625 makes the half width about 3.25; that corner must map to viewport
    // (1, 1).
    float halfHeight = d * std::tan(30.0f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * cam->aspect();
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({halfWidth, halfHeight, d}), {1, 1, d}, 1e-4f));
    cam->SetOrthographic(true);
    // The orthographic size is half the visible height, so 4 covers y from -4 to 4 and x from
    // -2.25 to 2.25, at any distance.
    cam->SetOrthographicSize(4.0f);
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({-4.0f * cam->aspect(), -4.0f, d}), {0, 0, d}, 1e-4f));
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardDirection) {
    for (const auto& p : kPlacements) {
        SCOPED_TRACE(p.name);
        Camera* cam = MakeCamera(p.position, p.euler);
        cam->SetOrthographic(p.orthographic);
        Ray ray = cam->ScreenPointToRay({270, 480, 0});
        EXPECT_TRUE(Near(ray.direction, cam->transform()->forward(), 1e-4f));
        // The ray starts on the near plane, not at the camera's position, in both projections.
        EXPECT_TRUE(Near(ray.origin, p.position + cam->transform()->forward() * cam->nearClipPlane(), 1e-3f));
    }
}

TEST_F(CameraTest, RayThroughAScreenPointHitsWhatProjectsThere) {
    Camera* cam = MakeCamera({1, 2, -10}, {10, 30, 5});
    Vector3 target{2, 3, 4};
    Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // Measuring from ray.origin keeps the check valid wherever on the line of sight the ray
    // begins, as long as that is before the target.
    Vector3 toTarget = (target - ray.origin).normalized();
    EXPECT_TRUE(Near(ray.direction, toTarget, 1e-4f));
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepthAndIsCulled) {
    Camera* cam = MakeCamera({0, 0, 0});
    // The sign of z is what tells a caller that the point is behind; x and y alone can still look
    // like a place on the screen.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    MeshRenderer* behind = MakeBox({0, 0, -5}, Color::red());
    MeshRenderer* ahead = MakeBox({0, 0, 5}, Color::red());
    EXPECT_FALSE(RenderPipeline::IsVisibleTo(*cam, *behind));
    EXPECT_TRUE(RenderPipeline::IsVisibleTo(*cam, *ahead));
}

TEST_F(CameraTest, ReplacedCullingMatrixDecidesVisibilityUntilReset) {
    Camera* cam = MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 5}, Color::red());
    // A camera turned round: the box in front of the real camera is behind it.
    Matrix4x4 lookingBack = cam->projectionMatrix() * Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0)).inverse();
    // The camera sits at the origin, so the inverse rotation alone serves as the view part: it
    // takes (0, 0, 5) to (0, 0, -5), outside the frustum.
    cam->SetCullingMatrix(lookingBack);
    EXPECT_FALSE(RenderPipeline::IsVisibleTo(*cam, *box));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 5}), {270, 480, 5}, 1e-3f)) << "projection is untouched";
    cam->ResetCullingMatrix();
    EXPECT_TRUE(RenderPipeline::IsVisibleTo(*cam, *box));
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* cam = MakeCamera({0, 0, 0});
    EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-5f);
    Screen::SetResolution(1000, 500);
    EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5f);
    cam->SetAspect(1.5f);
    EXPECT_NEAR(cam->aspect(), 1.5f, 1e-5f);
    // Resetting returns to the current screen's 1000 / 500 = 2, not to the ratio the camera was
    // created with.
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {}, "First");
    Camera* second = MakeCamera({0, 0, 0}, {}, "Second");
    EXPECT_EQ(Camera::main(), first);
    // The tag outranks creation order, but only while the camera is enabled, as the next steps
    // show.
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    // Deactivating the object takes its camera out of the list although the component itself was
    // not disabled.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, TargetTextureGivesThePixelSize) {
    Camera* cam = MakeCamera({0, 0, 0});
    Texture target(64, 32);
    // Pixel size now comes from the texture instead of the screen, which moves the projected
    // centre to (32, 16).
    cam->SetTargetTexture(&target);
    EXPECT_EQ(cam->pixelWidth(), 64);
    EXPECT_EQ(cam->pixelHeight(), 32);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 10}), {32, 16, 10}, 1e-3f));
}

// The camera keeps its matrices between calls; every input must still show.
struct CameraChange {
    const char* name;
    // Runs once on each of the two cameras in a test, so a change to shared state such as the
    // screen size must give the same result when repeated.
    std::function<void(Camera*)> change;
};
// GoogleTest finds this by argument lookup and prints the name when a case fails, in place of the
// raw bytes of the struct.
void PrintTo(const CameraChange& c, std::ostream* os) { *os << c.name; }

class CameraInputs : public RenderFixture, public ::testing::WithParamInterface<CameraChange> {
protected:
    // Each camera gets its own rig, so moving a parent affects one camera only. The MoveParent
    // case relies on there being a parent.
    Camera* Make() {
        auto* rig = GameObject::Create("rig");
        rig->transform()->SetPosition({0, 1, -2});
        Camera* cam = MakeCamera({1, 2, -10}, {10, 30, 5});
        cam->transform()->SetParent(rig->transform());
        return cam;
    }
    // The results are dropped on purpose: the calls make the camera compute its matrices from the
    // old inputs, for both directions of conversion and for culling.
    static void Use(Camera* cam) {
        (void)cam->ViewportToWorldPoint({0.25f, 0.75f, 12});
        (void)cam->WorldToViewportPoint({1.5f, -2, 12});
        (void)cam->cullingMatrix();
    }
};

TEST_P(CameraInputs, ConversionsFollowThem) {
    Camera* kept = Make();
    Camera* fresh = Make();
    Use(kept);  // learnt before the change; fresh learns only after it
    GetParam().change(kept);
    GetParam().change(fresh);
    for (Vector3 viewport : {Vector3(0.25f, 0.75f, 12), Vector3(0.9f, 0.1f, 3)})
        EXPECT_TRUE(Near(kept->ViewportToWorldPoint(viewport), fresh->ViewportToWorldPoint(viewport), 1e-4f));
    for (Vector3 world : {Vector3(1.5f, -2, 12), Vector3(-3, 4, 20)})
        EXPECT_TRUE(Near(kept->WorldToViewportPoint(world), fresh->WorldToViewportPoint(world), 1e-4f));
    // No tolerance is passed for the matrices, since both cameras reach them from equal inputs.
    EXPECT_TRUE(kept->cullingMatrix() == fresh->cullingMatrix());
    EXPECT_TRUE(kept->worldToCameraMatrix() == fresh->worldToCameraMatrix());
}

// Each name becomes part of a test name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Changes, CameraInputs,
    ::testing::Values(
        CameraChange{"Move", [](Camera* c) { c->transform()->SetPosition({4, 0, -3}); }},
        CameraChange{"Turn", [](Camera* c) { c->transform()->SetRotation(Quaternion::Euler(0, -40, 0)); }},
        CameraChange{"MoveParent", [](Camera* c) { c->transform()->parent()->SetPosition({-5, 2, 0}); }},
        CameraChange{"FieldOfView", [](Camera* c) { c->SetFieldOfView(35); }},
        // As an animation or loaded data writes it: straight into the field.
        CameraChange{"FieldOfViewField",
                     [](Camera* c) { *TypeOf<Camera>().FindField("fieldOfView")->floatRef(c) = 35; }},
        CameraChange{"Orthographic", [](Camera* c) { c->SetOrthographic(true); }},
        CameraChange{"OrthographicSize",
                     [](Camera* c) {
                         // Orthographic mode is set and used first, so that the size is the only
                         // input left to change afterwards.
                         c->SetOrthographic(true);
                         (void)c->ViewportToWorldPoint({0.5f, 0.5f, 5});
                         c->SetOrthographicSize(9);
                     }},
        CameraChange{"ClipPlanes",
                     [](Camera* c) {
                         // Viewport z is a distance and does not depend on the clip planes, so it
                         // is the culling matrix comparison that shows this change.
                         c->SetNearClipPlane(1);
                         c->SetFarClipPlane(50);
                     }},
        CameraChange{"Aspect", [](Camera* c) { c->SetAspect(2.5f); }},
        CameraChange{"ScreenSize", [](Camera*) { Screen::SetResolution(800, 400); }},
        CameraChange{"ProjectionReplacedTwice",
                     [](Camera* c) {
                         // The conversion in between makes the camera use the first matrix.
                         // Remembering only that a replacement exists would miss the step from 20
                         // to 80.
                         c->SetProjectionMatrix(Matrix4x4::Perspective(20, 1, 0.5f, 100));
                         (void)c->ViewportToWorldPoint({0.5f, 0.5f, 5});
                         c->SetProjectionMatrix(Matrix4x4::Perspective(80, 1, 0.5f, 100));
                     }},
        CameraChange{"ProjectionReset",
                     [](Camera* c) {
                         // The replacement is used before the reset, so anything kept from it
                         // would differ from the projection built from the camera's own settings.
                         c->SetProjectionMatrix(Matrix4x4::Perspective(20, 1, 0.5f, 100));
                         (void)c->ViewportToWorldPoint({0.5f, 0.5f, 5});
                         c->ResetProjectionMatrix();
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
