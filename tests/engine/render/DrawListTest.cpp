/*
 * Checks how quads are grouped into batches over shared vertex and index arrays, and how a texture
 * stores its pixels. Quads with the same texture and clip extend the current batch, while a change
 * of either, or a clear, separates them. Batches refer to ranges of indices, so appending one list
 * to another must shift both the ranges and the indices.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

DrawVertex At(float x, float y) { return {{x, y}, Color::white(), {0, 0}}; }

TEST(DrawList, BatchesChangeOnlyWithTextureOrClip) {
    DrawList list;
    Texture atlas(4, 4);
    Rect clip{0, 0, 10, 10};
    list.Begin(nullptr);
    list.AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1));
    list.Begin(nullptr);  // same state: same batch
    list.AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1));
    list.Begin(&atlas);
    list.AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1));
    list.Begin(&atlas, &clip);
    list.AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1));
    // Four quads give 4 * 4 = 16 vertices and 4 * 6 = 24 indices. The first two share a batch of
    // 12 indices, so the atlas batch starts at index 12.
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    EXPECT_EQ(list.batches()[1].texture, &atlas);
    EXPECT_EQ(list.batches()[1].firstIndex, 12u);
    EXPECT_TRUE(list.batches()[2].clipped);
    EXPECT_EQ(list.batches()[2].clip, clip);
    EXPECT_EQ(list.vertices().size(), 16u);
    EXPECT_EQ(list.indices().size(), 24u);
}

TEST(DrawList, QuadIsTwoTrianglesOverItsCorners) {
    DrawList list;
    list.AddQuad(At(0, 0), At(2, 0), At(2, 2), At(0, 2));
    // The two triangles share the diagonal from corner 0 to corner 2 and keep the order in which
    // the corners were given.
    EXPECT_EQ(list.indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(list.batches().size(), 1u) << "a batch is started when none was";
    EXPECT_EQ(list.batches()[0].texture, nullptr);
}

TEST(DrawList, ClearReplacesAndDoesNotLeakIntoWhatFollows) {
    DrawList list;
    list.AddClear({0, 0, 100, 50}, Color::black());
    // No Begin comes before this quad, so it would inherit the replace flag if it joined the
    // clear's batch.
    list.AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1));
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_TRUE(list.batches()[0].replace);
    EXPECT_FALSE(list.batches()[1].replace);
    EXPECT_FALSE(list.batches()[1].clipped);
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.batches().empty());
}

TEST(Texture, PixelsAndRevision) {
    Texture t(3, 2);
    uint32_t r0 = t.revision();
    t.SetPixel(2, 1, {10, 20, 30, 40});
    EXPECT_EQ(t.GetPixel(2, 1), Color32(10, 20, 30, 40));
    // Pixels are stored row by row with four bytes each, red first: (1 * 3 + 2) * 4 = 20 is where
    // pixel (2, 1) starts.
    EXPECT_EQ(t.pixels()[(1 * 3 + 2) * 4], 10);
    EXPECT_GT(t.revision(), r0);
    t.SetPixel(5, 5, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(t.GetPixel(5, 5), Color32());
    t.Fill({255, 0, 0, 255});
    EXPECT_EQ(t.GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(Texture::White()->GetPixel(0, 0), Color32(255, 255, 255, 255));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(DrawList, AppendKeepsTheOtherListsBatchesAndShiftsItsIndices) {
    Texture atlas(1, 1);
    DrawList scene, overlay;
    scene.AddQuad(At(0, 0), At(1, 0), At(1, 1), At(0, 1));
    overlay.Begin(&atlas);
    overlay.AddQuad(At(5, 5), At(6, 5), At(6, 6), At(5, 6));
    scene.Append(overlay);
    ASSERT_EQ(scene.batches().size(), 2u);
    EXPECT_EQ(scene.batches()[1].texture, &atlas);
    // The scene already holds 6 indices and 4 vertices. The overlay's range therefore starts at 6,
    // its index 0 becomes 4, and its third index, 2, becomes 6, which is the corner at (6, 6).
    EXPECT_EQ(scene.batches()[1].firstIndex, 6u);
    EXPECT_EQ(scene.indices()[6], 4u);
    EXPECT_EQ(scene.vertices()[scene.indices()[8]].position, Vector2(6, 6));
}

}  // namespace
}  // namespace engine
