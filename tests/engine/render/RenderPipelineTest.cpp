/*
 * Draws small scenes through the render pipeline and inspects the resulting draw list instead of
 * pixels. SetUp places a camera at the origin looking along +z, a test adds objects in front of
 * it, and Draw renders that camera into a fresh list. Triangles and ColorOfTriangle then read the
 * list past the camera's clear, which comes as its first batch. Drawing does not advance time;
 * only the trail test runs frames.
 */
#include "engine/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Time.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

class RenderPipelineTest : public RenderFixture {
protected:
    // The base SetUp runs first, since the camera needs a world to be created in.
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera({0, 0, 0});
    }
    // Draws the camera and returns the triangles after its clear.
    DrawList Draw() {
        DrawList list;
        RenderPipeline::Get().DrawCamera(*camera, list);
        return list;
    }
    // Counts the triangles of the scene alone: batches marked replace belong to the clear and are
    // skipped.
    static size_t Triangles(const DrawList& list) {
        size_t n = 0;
        for (const auto& b : list.batches())
            if (!b.replace) n += b.indexCount / 3;
        return n;
    }
    // Reads the colour of the triangle's first corner. Triangles are numbered in drawing order, so
    // 0 is the one drawn first.
    static Color ColorOfTriangle(const DrawList& list, size_t triangle) {
        size_t first = list.batches()[0].indexCount;  // after the clear
        return list.vertices()[list.indices()[first + triangle * 3]].color;
    }

    Camera* camera = nullptr;
};

TEST_F(RenderPipelineTest, ClearsThenDrawsOnlyTheFacesTurnedToTheCamera) {
    MakeBox({0, 0, 5}, Color::red());
    DrawList list = Draw();
    ASSERT_GE(list.batches().size(), 2u);
    EXPECT_TRUE(list.batches()[0].replace) << "the camera's clear comes first";
    EXPECT_EQ(list.vertices()[0].color, camera->backgroundColor());
    EXPECT_EQ(Triangles(list), 2u) << "head on, only the front face of the box shows";
    // The visible face has the normal -z. Asking the current lighting for the shade keeps the test
    // independent of the default light.
    Color expected = Lighting::Current().Shade(Color::red(), Vector3::back());
    EXPECT_EQ(ColorOfTriangle(list, 0), expected);
}

TEST_F(RenderPipelineTest, TurnedBoxShowsThreeLitDifferentFaces) {
    MeshRenderer* box = MakeBox({0, 0, 5}, Color::white());
    // Turned about two axes, the box shows three faces of two triangles each.
    box->transform()->SetRotation(Quaternion::Euler(30, 40, 0));
    DrawList list = Draw();
    ASSERT_EQ(Triangles(list), 6u);
    std::vector<Color> shades;
    for (size_t t = 0; t < 6; ++t) {
        Color c = ColorOfTriangle(list, t);
        // Both triangles of a face share one shade, so the six colours reduce to three.
        if (std::find(shades.begin(), shades.end(), c) == shades.end()) shades.push_back(c);
    }
    EXPECT_EQ(shades.size(), 3u) << "each face turned to the light differently";
}

TEST_F(RenderPipelineTest, ProjectsToTopLeftPixels) {
    MakeBox({0, 0, 5}, Color::red(), {0.2f, 0.2f, 0.2f});
    DrawList list = Draw();
    Vector2 centre{0, 0};
    size_t first = list.batches()[0].indexCount;
    // Goes through the indices after the clear, so the clear's own corners do not shift the
    // average.
    for (size_t i = first; i < list.indices().size(); ++i) centre += list.vertices()[list.indices()[i]].position;
    centre = centre / static_cast<float>(list.indices().size() - first);
    // The middle of a target 540 wide and 960 high.
    EXPECT_NEAR(centre.x, 270.0f, 0.5f);
    EXPECT_NEAR(centre.y, 480.0f, 0.5f);
    // A box above the centre lands nearer the top of the draw list.
    MakeBox({0, 1, 5}, Color::red(), {0.2f, 0.2f, 0.2f});
    DrawList both = Draw();
    float minY = 1e9f;
    for (const auto& v : both.vertices()) minY = std::min(minY, v.position.y);
    EXPECT_LT(minY, 480.0f - 50.0f);
}

TEST_F(RenderPipelineTest, FarTrianglesComeFirstAndSortingOrderWinsOverDepth) {
    MeshRenderer* near = MakeBox({0, 0, 4}, Color::green());
    MeshRenderer* far = MakeBox({0, 0, 8}, Color::blue());
    DrawList list = Draw();
    ASSERT_EQ(Triangles(list), 4u);
    Color blue = Lighting::Current().Shade(Color::blue(), Vector3::back());
    Color green = Lighting::Current().Shade(Color::green(), Vector3::back());
    // Triangles 0 and 1 are the far box and 2 and 3 the near one, so that the near box paints over
    // it.
    EXPECT_EQ(ColorOfTriangle(list, 0), blue);
    EXPECT_EQ(ColorOfTriangle(list, 3), green);
    // A higher sorting order is drawn later, so the far box now ends up on top despite its
    // distance.
    far->SetSortingOrder(1);
    near->SetSortingOrder(0);
    DrawList sorted = Draw();
    EXPECT_EQ(ColorOfTriangle(sorted, 0), green);
    EXPECT_EQ(ColorOfTriangle(sorted, 3), blue);
}

TEST_F(RenderPipelineTest, MirroredObjectStillShowsItsFront) {
    MeshRenderer* box = MakeBox({0, 0, 5}, Color::red());
    // A negative scale reverses the winding on screen. Culling that ignored this would drop the
    // front and draw the other five faces, 10 triangles instead of 2.
    box->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Triangles(Draw()), 2u);
}

TEST_F(RenderPipelineTest, GeometryCrossingTheNearPlaneIsCutThere) {
    // A long floor from behind the camera to far ahead.
    auto* go = GameObject::Create("Floor");
    go->transform()->SetPosition({0, -1, 0});
    // The floor reaches from z = -20 to 20. Points at or behind the camera would be divided by a
    // zero or negative depth, giving infinite or flipped positions, so the triangles must be cut
    // first.
    go->AddComponent<MeshFilter>()->SetMesh(Mesh::Box({4, 0.1f, 40}));
    // No material is set, and the floor must be drawn all the same.
    go->AddComponent<MeshRenderer>();
    DrawList list = Draw();
    EXPECT_GE(Triangles(list), 2u);
    for (const auto& v : list.vertices()) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_LT(std::fabs(v.position.y), 1e5f);
    }
}

TEST_F(RenderPipelineTest, UnlitMaterialKeepsItsColour) {
    MeshRenderer* box = MakeBox({0, 0, 5}, {0.2f, 0.4f, 0.6f, 1.0f});
    // The box has its own material, so the change of shader touches nothing else.
    box->sharedMaterial()->SetShader("Unlit");
    EXPECT_EQ(ColorOfTriangle(Draw(), 0), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(RenderPipelineTest, GlobalLightChangesTheShading) {
    MakeBox({0, 0, 5}, Color::white());
    // The light travels along +z and meets the front face, normal -z, head on. Full light of 0.5
    // plus 0.25 ambient gives 0.75 on a white box.
    Shader::SetGlobalVector("_LightDirection", {0, 0, 1, 0});
    Shader::SetGlobalColor("_LightColor", {0.5f, 0.5f, 0.5f, 1});
    Shader::SetGlobalColor("_AmbientLight", {0.25f, 0.25f, 0.25f, 1});
    EXPECT_EQ(ColorOfTriangle(Draw(), 0), Color(0.75f, 0.75f, 0.75f, 1.0f));
}

TEST_F(RenderPipelineTest, SpriteIsTexturedAndSeenFromBothSides) {
    auto* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, 5});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    Texture picture(2, 2);
    sprite->SetSprite(&picture);
    sprite->SetColor(Color::yellow());
    DrawList list = Draw();
    ASSERT_EQ(Triangles(list), 2u);
    EXPECT_EQ(list.batches().back().texture, &picture);
    // The exact tint comes back, so sprites are not shaded by the light.
    EXPECT_EQ(ColorOfTriangle(list, 0), Color::yellow());
    // Turned by 180 degrees a box face would be culled; the sprite keeps both triangles.
    go->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Triangles(Draw()), 2u);
}

TEST_F(RenderPipelineTest, LineIsARibbonThroughItsPoints) {
    auto* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 5}, {0, 1, 5}, {1, 0, 5}});
    line->SetStartColor(Color::red());
    line->SetEndColor(Color::blue());
    DrawList list = Draw();
    // Three points make two segments of two triangles each. Closing the loop below adds a third
    // segment, hence 6.
    EXPECT_EQ(Triangles(list), 4u);
    line->SetLoop(true);
    EXPECT_EQ(Triangles(Draw()), 6u);
    // The tolerance leaves room for the width of the ribbon around the points.
    EXPECT_TRUE(Near(line->bounds().center, {0, 0.5f, 5}, 0.1f));
}

TEST_F(RenderPipelineTest, TrailRecordsWhereItsObjectWentAndForgetsOldPoints) {
    auto* go = GameObject::Create("Trail");
    go->transform()->SetPosition({0, 0, 5});
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    // Records the starting point before the object moves, which makes 6 points with the five
    // moves. Point 0 is the oldest.
    Frame();
    for (int i = 1; i <= 5; ++i) {
        go->transform()->SetPosition({0.5f * static_cast<float>(i), 0, 5});
        Frame();
    }
    EXPECT_EQ(trail->positionCount(), 6);
    EXPECT_TRUE(Near(trail->GetPosition(0), {0, 0, 5}));
    EXPECT_GT(Triangles(Draw()), 0u);
    // 40 frames are 0.667 s, longer than the 0.5 s a point is kept.
    Frames(40);  // standing still: old points expire, the last one too
    EXPECT_LE(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderPipelineTest, CameraRectClipsWhatItDraws) {
    camera->SetRect({0.5f, 0, 0.5f, 1});
    MakeBox({0, 0, 5}, Color::red());
    DrawList list = Draw();
    const DrawBatch& batch = list.batches().back();
    ASSERT_TRUE(batch.clipped);
    // The rect is in fractions of the target: the right half of 540 x 960 starts at x = 270 and is
    // 270 wide.
    EXPECT_EQ(batch.clip, Rect(270, 0, 270, 960));
    // The box is straight ahead, so it lands around the middle of the camera's own rect, not of
    // the whole target.
    EXPECT_GT(list.vertices()[list.indices()[batch.firstIndex]].position.x, 270.0f);
}

}  // namespace
}  // namespace engine
