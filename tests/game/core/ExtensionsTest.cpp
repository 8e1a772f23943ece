/*
 * Checks the static helpers of Extensions, from index wrapping and rich text matching to line
 * geometry, shuffling and scene lookups. Tests on plain values call a helper directly and compare
 * its result with one worked out by hand. Tests that need objects use ExtensionsSceneTest, which
 * derives from TestWorld. Some helpers answer through a reference argument as well as the return
 * value, and their tests check both.
 */
#include "game/core/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Both bounds are inclusive: in the range 0 to 4, an index of 4 stays 4.
struct RepeatCase {
    int index, min, max, expected;
};

class ExtensionsRepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(ExtensionsRepeatTest, WrapsOneStep) {
    const auto& c = GetParam();
    EXPECT_EQ(Extensions::Repeat(c.index, c.min, c.max), c.expected);
}

// An index past either end lands on the opposite end, however far out it is: 9 in 0 to 4 gives 0,
// where a modulo over five values would give 4.
INSTANTIATE_TEST_SUITE_P(Cases, ExtensionsRepeatTest,
                         ::testing::Values(RepeatCase{5, 0, 4, 0}, RepeatCase{-1, 0, 4, 4},
                                           RepeatCase{3, 0, 4, 3}, RepeatCase{9, 0, 4, 0},
                                           RepeatCase{0, 0, 4, 0}, RepeatCase{4, 0, 4, 4}),
                         [](const auto& info) {
                             // Test names are built from the inputs, and gtest rejects duplicates,
                             // so a new case needs its own mix of index and bounds.
                             return testing_support::CaseName("index", info.param.index, "in", info.param.min,
                                                              info.param.max);
                         });

TEST(ExtensionsTest, VisibleLengthOfARichTextLine) {
    const std::string line = "<b>ab</b> cde";
    ASSERT_EQ(line.size(), 13u);
    int withSpaces = 0, plain = 0;
    auto spaced = Extensions::GetRegexMatchedRichTextTagCollectionWithSpaces(line, withSpaces);
    auto tags = Extensions::GetRegexMatchedRichTextTagCollection(line, plain);
    // The tags take 3 + 4 of the 13 characters, which leaves 6 visible. This variant matches the
    // space as well, so it counts 5 and returns three matches instead of two.
    EXPECT_EQ(withSpaces, 5);
    EXPECT_EQ(plain, 6);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].value, "<b>");
    // The index refers to the raw line, tags included: 3 characters of opening tag plus the 2 of
    // "ab".
    EXPECT_EQ(tags[1].index, 5u);
    EXPECT_EQ(spaced.size(), 3u);
}

TEST(ExtensionsTest, TagsMatchIgnoringCaseAndTakeTheShortestValue) {
    int visible = 0;
    auto tags =
        Extensions::GetRegexMatchedRichTextTagCollection("<COLOR=red>x</color><size=2>y</Size>", visible);
    // A greedy value could run on to a later closing bracket and merge tags; four matches show
    // that each one stops at its own.
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0].value, "<COLOR=red>");
    EXPECT_EQ(tags[2].value, "<size=2>");
    EXPECT_EQ(visible, 2);
}

TEST(ExtensionsTest, SegmentsThatCrossGiveTheirPoint) {
    Vector2 p;
    EXPECT_TRUE(Extensions::LineSegmentsIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, p));
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    // The infinite lines meet at (1.5, 1.5), past the first segment's end at (1, 1). The output
    // still holds (1, 1) from the call above, so the zero below proves that a miss resets it.
    EXPECT_FALSE(
        Extensions::LineSegmentsIntersection({0, 0}, {1, 1}, {3, 0}, {0, 3}, p));  // would cross beyond
    EXPECT_EQ(p, Vector2(0, 0));
}

TEST(ExtensionsTest, CollinearOverlappingSegmentsDoNotCross) {
    // Starts away from zero so that the last check proves the call itself cleared the output.
    Vector2 p(7, 7);
    // The segments share the whole stretch from x = 1 to x = 2, so there is no single crossing
    // point to report.
    EXPECT_FALSE(Extensions::LineSegmentsIntersection({0, 0}, {2, 0}, {1, 0}, {3, 0}, p));
    EXPECT_EQ(p, Vector2(0, 0));
}

TEST(ExtensionsTest, OptimizeLineKeepsTheMostLeftTurnWithinTheStepWindow) {
    // From (0,0) heading right: (1,0.5) turns left a little, (1,-1) turns right, (1,1) turns most left.
    std::vector<Vector2> points = {{0, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, -1}, {10, 0}};
    // The four middle points lie between 1 and about 1.41 from the start, inside the 0.9 to 2
    // window. (10, 0) is far outside it, yet it must survive as the end of the line.
    auto thinned = Extensions::OptimizeLine(&points, 0.9f, 2.0f);
    ASSERT_TRUE(thinned);
    ASSERT_GE(thinned->size(), 2u);
    EXPECT_EQ((*thinned)[0], Vector2(0, 0));
    EXPECT_EQ((*thinned)[1], Vector2(1, 1));
    EXPECT_EQ(thinned->back(), Vector2(10, 0));
}

TEST(ExtensionsTest, OptimizeLineOfThreePoints) {
    std::vector<Vector2> points = {{0, 0}, {1, 0}, {1, 1}};
    auto thinned = Extensions::OptimizeLine(&points, 0.5f, 5.0f);
    ASSERT_TRUE(thinned);
    // (1, 0) is dropped because (1, 1), about 1.41 from the start, is also inside the 0.5 to 5
    // window and lies further left.
    EXPECT_EQ(*thinned, (std::vector<Vector2>{{0, 0}, {1, 1}}));
}

TEST(ExtensionsTest, OptimizeLineOfFewPointsIsACopyAndOfNoneNothing) {
    std::vector<Vector2> two = {{0, 0}, {5, 5}};
    EXPECT_EQ(*Extensions::OptimizeLine(&two, 1, 2), two);
    // A null input gives an empty result, not an empty line, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(Extensions::OptimizeLine(nullptr, 1, 2));
}

TEST(ExtensionsTest, ShuffleIsAPermutationInPlace) {
    // A fixed seed makes the order repeatable; without it the final check could fail by chance,
    // since a shuffle may return the original order.
    engine::Random::InitState(7);
    std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& result = Extensions::Shffle(values);
    EXPECT_EQ(&result, &values);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(values, sorted);  // this seed moves something
}

TEST(ExtensionsTest, LayerMaskBits) {
    EXPECT_TRUE(Extensions::IsLayerMaskLayer(1u << 9, 9));
    EXPECT_FALSE(Extensions::IsLayerMaskLayer(1u << 9, 8));
    // The layer number wraps at 32, so 33 tests bit 1.
    EXPECT_TRUE(Extensions::IsLayerMaskLayer(1u << 1, 33));
}

TEST(ExtensionsTest, VectorShorthands) {
    EXPECT_EQ(Extensions::XYZero({1, 2, 3}), Vector3(1, 2, 0));
    EXPECT_EQ(Extensions::XZeroZero({1, 2, 3}), Vector3(1, 0, 0));
    EXPECT_EQ(Extensions::XY({1, 2, 3}), Vector2(1, 2));
    EXPECT_EQ(Extensions::XYZ(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(Extensions::SetAlpha(engine::Color(1, 0.5f, 0, 1), 0.25f).a, 0.25f);
    EXPECT_FLOAT_EQ(Extensions::SetAlpha(engine::Color(1, 0.5f, 0, 1), 0.25f).g, 0.5f);
}

TEST(ExtensionsTest, IsNullOrEmpty) {
    std::map<int, int> empty, full = {{1, 2}};
    // The map type is spelled out because nullptr gives the template nothing to deduce from, and
    // the extra parentheses keep its comma from splitting the macro's arguments.
    EXPECT_TRUE((Extensions::IsNullOrEmpty<std::map<int, int>>(nullptr)));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(Extensions::IsNullOrEmpty(&full));
}

class ExtensionsSceneTest : public testing_support::TestWorld {};

TEST_F(ExtensionsSceneTest, ChildrenOfALeafAreNothing) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    // A transform without children yields an empty optional, not an empty vector.
    EXPECT_FALSE(Extensions::GetChilds(child->transform()).has_value());
    auto children = Extensions::GetChilds(parent->transform());
    ASSERT_TRUE(children);
    EXPECT_EQ(*children, std::vector<engine::Transform*>{child->transform()});
}

TEST_F(ExtensionsSceneTest, SetLayerWithChildsReachesEveryDescendant) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    auto* c = engine::GameObject::Create("C");
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    Extensions::SetLayerWithChilds(a, 9);
    EXPECT_EQ(a->layer(), 9);
    // C is a grandchild of A, so this fails if only direct children are changed.
    EXPECT_EQ(c->layer(), 9);
}

TEST_F(ExtensionsSceneTest, ComponentLookupsOverObjectsAndSceneRoots) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    auto* camera = b->AddComponent<engine::Camera>();
    // A has no camera at this point, so the search must pass over it and go on to B.
    EXPECT_EQ(Extensions::GetComponent<engine::Camera>({a, b}), camera);
    EXPECT_EQ(Extensions::GetRootComponent<engine::Camera>(a->scene()), camera);
    EXPECT_EQ(Extensions::GetOrAddComponent<engine::Camera>(b), camera);
    // Unlike the call on B, which returned the existing camera, this one has to add a component.
    auto* added = Extensions::GetOrAddComponent<engine::Camera>(a);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(a->GetComponent<engine::Camera>(), added);
}

TEST_F(ExtensionsSceneTest, ScreenPointsLandOnThePlayPlaneAndTheViewPlane) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = go->AddComponent<engine::Camera>();
    // Casting before halving keeps the half pixel when a screen dimension is odd.
    Vector3 centre(static_cast<float>(engine::Screen::width()) / 2,
                   static_cast<float>(engine::Screen::height()) / 2, 0);
    // The ray through the screen centre runs along the z axis from (0, 0, -10), so it meets the
    // plane z = 0 at the origin.
    Vector3 onPlane = Extensions::ScreenToWorldZeroPlane(*camera, centre);
    EXPECT_NEAR(onPlane.x, 0, 1e-3);
    EXPECT_NEAR(onPlane.y, 0, 1e-3);
    EXPECT_NEAR(onPlane.z, 0, 1e-3);
    // The distance counts from the camera: -10 + 4 = -6.
    Vector3 ahead = Extensions::ScreenToWorldViewPlane(*camera, centre, 4);
    EXPECT_NEAR(ahead.z, -6, 1e-3);
}

}  // namespace
