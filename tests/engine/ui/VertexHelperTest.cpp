/*
 * Turns a quad into a plain list of triangle vertices and back, and checks that a change made to
 * the list in between survives.
 */
#include "engine/ui/VertexHelper.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VertexHelperTest, TheTriangleStreamRoundTripsAQuadAsSixVertices) {
    VertexHelper vh;
    vh.AddRectQuad({0, 0}, {2, 1}, {255, 255, 255, 255}, {0, 0}, {1, 1});
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left
    EXPECT_EQ(stream[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(stream[2].position, Vector3(2, 1, 0));
    EXPECT_EQ(stream[4].position, Vector3(2, 0, 0));
    EXPECT_EQ(stream[5].position, Vector3(0, 0, 0));

    // The bottom-right corner belongs to one triangle only, so no second copy of it in the stream
    // has to change too.
    stream[4].position.x = 5;
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
    std::vector<UIVertex> again;
    vh.GetUIVertexStream(again);
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again[4].position, Vector3(5, 0, 0));
    EXPECT_EQ(vh.currentIndexCount(), 6);
}

}  // namespace
}  // namespace engine
