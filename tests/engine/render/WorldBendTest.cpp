// WorldBend: the curved-world bend a camera applies to what it draws, and the conversions that
// follow it so that placing and tapping agree with the picture.
#include "engine/render/WorldBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// The sideways curvature is fixed at 0.002 so that each test bends on x as well as y; callers
// choose the vertical curvature and how far the world stays flat.
WorldBend Sinking(float curvature = -0.01f, float flat = 5.0f) {
    WorldBend bend;
    bend.enabled = true;
    bend.curvature = {0.002f, curvature};
    bend.flatDistance = flat;
    return bend;
}

TEST(WorldBend, MovesOnlyBeyondTheFlatPartAndByTheSquareOfTheDistance) {
    // The pivot is at z 10 and the flat part reaches to 15. At z 25 a point is 10 beyond it, so y
    // moves by -0.01 * 100 = -1; at z 35 it is 20 beyond, giving -0.01 * 400 = -4. Depth itself
    // never changes here.
    const WorldBend bend = Sinking(-0.01f, 5.0f);
    const Vector3 pivot{0, 3, 10};
    EXPECT_TRUE(Near(bend.Bend({1, 0, 14}, pivot), {1, 0, 14})) << "within the flat part";
    EXPECT_TRUE(Near(bend.Bend({1, 0, 25}, pivot), {1 + 0.002f * 100, -1, 25}));
    EXPECT_TRUE(Near(bend.Bend({1, 0, 35}, pivot), {1 + 0.002f * 400, -4, 35}));
    WorldBend off = bend;
    off.enabled = false;
    EXPECT_TRUE(Near(off.Bend({1, 0, 35}, pivot), {1, 0, 35})) << "a bend that is off moves nothing";
}

TEST(WorldBend, UnbendUndoesBend) {
    const WorldBend bend = Sinking();
    const Vector3 pivot{2, 5, -3};
    // Because bending keeps z, the same offset can be worked out again from the bent point and
    // taken off. The points lie inside and far beyond the flat part, and one lies behind the
    // pivot.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, -1, 20}, Vector3{-4, 2, 80}, Vector3{0, 0, -40}})
        EXPECT_TRUE(Near(bend.Unbend(bend.Bend(p, pivot), pivot), p, 1e-4f));
}

TEST(WorldBend, BentBoxHoldsTheBentCorners) {
    const WorldBend bend = Sinking(-0.02f, 0.0f);
    const Vector3 pivot = Vector3::zero();
    const Bounds box({0, 0, 20}, {2, 2, 10});
    // The box reaches from z 15 to 25, so its near end sinks by 0.02 * 225 = 4.5 and its far end
    // by 0.02 * 625 = 12.5. The result has to span both, not just shift by the offset at its
    // centre.
    const Bounds bent = bend.Bend(box, pivot);
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {15.0f, 17.5f, 20.0f, 25.0f}) {
                const Vector3 p = bend.Bend({x, y, z}, pivot);
                EXPECT_TRUE(bent.Contains(p)) << p.x << " " << p.y << " " << p.z;
            }
}

TEST(WorldBend, UnbentRayStaysWithinToleranceOfTheTruePath) {
    const WorldBend bend = Sinking(-0.01f, 0.0f);
    const Ray ray({0, 4, 0}, {0, -0.2f, 1});
    std::vector<Vector3> path;
    // The last argument is the largest gap allowed between the chords and the true curve; the
    // check below permits slightly more, for rounding.
    bend.UnbendRay(ray, 0.0f, 100.0f, Vector3::zero(), path, 0.01f);
    ASSERT_GE(path.size(), 3u) << "a bent ray needs more than one piece";
    // Midpoints of each chord against the true unbent point at the same depth.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 mid = (path[i] + path[i + 1]) * 0.5f;
        // Unbending leaves z alone, so the depth of the chord's middle tells which point of the
        // straight ray it stands for. This needs a ray whose direction has some z.
        const float t = (mid.z - ray.origin.z) / ray.direction.z;
        EXPECT_LE((mid - bend.Unbend(ray.GetPoint(t), Vector3::zero())).magnitude(), 0.011f);
    }
    WorldBend off = bend;
    off.enabled = false;
    // The vector still holds the earlier path, so a size of 2 also shows that the call replaces
    // its contents and does not append.
    off.UnbendRay(ray, 0.0f, 100.0f, Vector3::zero(), path);
    EXPECT_EQ(path.size(), 2u) << "without a bend the path is the ray itself";
}

class BentCameraTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera({0, 6, 0}, {20, 0, 0});
        camera->SetBend(Sinking(-0.01f, 4.0f));
    }
    DrawList Draw() {
        DrawList list;
        RenderPipeline::Get().DrawCamera(*camera, list);
        return list;
    }
    // The centre of every vertex drawn after the clear, in screen pixels (origin bottom-left).
    static Vector2 DrawnCentre(const DrawList& list) {
        // Averages positions by index, so a vertex used by several triangles counts once for each
        // use. The first batch is the clear, and its index count is where the scene's own indices
        // begin.
        Vector2 sum;
        size_t n = 0;
        for (size_t i = list.batches()[0].indexCount; i < list.indices().size(); ++i, ++n)
            sum += list.vertices()[list.indices()[i]].position;
        // A point outside the screen stands for nothing drawn, and keeps the division below from
        // dividing by zero.
        if (n == 0) return {-1, -1};
        sum = sum / static_cast<float>(n);
        // Draw lists count y from the top and the camera's screen points from the bottom, so y is
        // flipped before the two are compared.
        return {sum.x, static_cast<float>(Screen::height()) - sum.y};
    }
    Camera* camera = nullptr;
};

TEST_F(BentCameraTest, DrawsVerticesWhereTheBentConversionPutsThem) {
    // The box is small so that the average of its drawn vertices stays within two pixels of where
    // its centre lands.
    MakeBox({1, 0, 30}, Color::red(), {0.2f, 0.2f, 0.2f});
    const DrawList list = Draw();
    const Vector3 bentScreen = camera->BentWorldToScreenPoint({1, 0, 30});
    const Vector3 straightScreen = camera->WorldToScreenPoint({1, 0, 30});
    const Vector2 drawn = DrawnCentre(list);
    EXPECT_NEAR(drawn.x, bentScreen.x, 2.0f);
    EXPECT_NEAR(drawn.y, bentScreen.y, 2.0f);
    EXPECT_GT(straightScreen.y - bentScreen.y, 20.0f) << "the bend visibly lowers a far object";
    const Vector3 viewport = camera->BentWorldToViewportPoint({1, 0, 30});
    EXPECT_TRUE(Near(camera->ViewportToScreenPoint(viewport), bentScreen, 1e-3f));
}

TEST_F(BentCameraTest, CullsWhatTheBendBringsIntoView) {
    // Unbent, the box sits above the top of the view; bent, it sinks into the picture.
    camera->SetBend(Sinking(-0.02f, 0.0f));
    MeshRenderer* box = MakeBox({0, 25, 40}, Color::green());
    const Vector3 straight = camera->WorldToViewportPoint({0, 25, 40});
    const Vector3 bent = camera->BentWorldToViewportPoint({0, 25, 40});
    // The top of the view is at viewport y 1. These two checks make sure the box is outside when
    // straight and inside when bent; otherwise the culling result would prove nothing.
    ASSERT_GT(straight.y, 1.1f);
    ASSERT_LT(bent.y, 0.9f);
    EXPECT_TRUE(RenderPipeline::IsVisibleTo(*camera, *box));
    // More indices than the clear used means that the box was really drawn, not merely judged
    // visible.
    EXPECT_GT(Draw().indices().size(), Draw().batches()[0].indexCount);
    WorldBend off = camera->bend();
    off.enabled = false;
    camera->SetBend(off);
    EXPECT_FALSE(RenderPipeline::IsVisibleTo(*camera, *box)) << "without the bend it is out of view";
}

TEST_F(BentCameraTest, ScreenPathUnderADrawnPointPassesThroughThatWorldPoint) {
    const Vector3 target{-2, 0, 45};
    const Vector3 screen = camera->BentWorldToScreenPoint(target);
    std::vector<Vector3> path;
    camera->BentScreenPointToPath(screen, path, 100.0f);
    ASSERT_GE(path.size(), 3u);
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a = path[i], ab = path[i + 1] - a;
        // Projects the target onto the segment and clamps to its ends, which gives the closest
        // point of this piece. Two equal neighbouring points in the path would make the divisor
        // zero.
        const float t = std::clamp(Vector3::Dot(target - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
        nearest = std::min(nearest, (a + ab * t - target).magnitude());
    }
    // The path is made of straight pieces, so it may pass slightly beside the target.
    EXPECT_LT(nearest, 0.05f);
}

}  // namespace
}  // namespace engine
