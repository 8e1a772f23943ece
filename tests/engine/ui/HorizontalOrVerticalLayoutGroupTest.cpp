/*
 * Checks how row and column layout groups place and size their children. A table of cases runs the
 * same three children through both kinds of group with different padding, alignment and flags. A
 * second fixture holds a narrow row for what the table leaves out: shrinking, skipped children,
 * when a frame lays out again, and a fitter sizing the group itself. Layout is either forced at
 * once through LayoutRebuilder or left to Frame().
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

// A child's place in the group: from the group's left and top edges.
struct Place {
    // The top is measured downwards, while world y grows upwards; the test converts between them.
    float x, top, width, height;
};

struct GroupCase {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    // When false, a child keeps its own height of 25 instead of the preferred one.
    bool controlHeight;
    bool expandWidth;
    bool reverse;
    // Listed in the order the children are made, also when the arrangement is reversed: there the
    // first child stands last, at 10 + 40 + 4 + 70 + 4 = 128.
    Place expected[3];
};

// Children prefer 50 x 20, 70 x 30 and 40 x 10; their own size is 100 x 25.
const GroupCase kCases[] = {
    {"row, upper left, padding and spacing", false, {10, 5, 8, 2}, 4, TextAnchor::UpperLeft, true, false, false,
     {{10, 8, 50, 20}, {64, 8, 70, 30}, {138, 8, 40, 10}}},
    {"row, centred", false, {10, 5, 8, 2}, 4, TextAnchor::MiddleCenter, true, false, false,
     {{68.5f, 93, 50, 20}, {122.5f, 88, 70, 30}, {196.5f, 98, 40, 10}}},
    {"row, lower right", false, {10, 5, 8, 2}, 4, TextAnchor::LowerRight, true, false, false,
     {{127, 178, 50, 20}, {181, 168, 70, 30}, {255, 188, 40, 10}}},
    {"row, widths expand into the surplus", false, {10, 5, 8, 2}, 4, TextAnchor::UpperLeft, true, true, false,
     {{10, 8, 89, 20}, {103, 8, 109, 30}, {216, 8, 79, 10}}},
    {"row, reversed", false, {10, 5, 8, 2}, 4, TextAnchor::UpperLeft, true, false, true,
     {{128, 8, 50, 20}, {54, 8, 70, 30}, {10, 8, 40, 10}}},
    {"column, upper centre", true, {0, 0, 0, 0}, 10, TextAnchor::UpperCenter, true, false, false,
     {{125, 0, 50, 20}, {115, 30, 70, 30}, {130, 70, 40, 10}}},
    {"column, heights left alone", true, {0, 0, 0, 0}, 10, TextAnchor::UpperCenter, false, false, false,
     {{125, 0, 50, 25}, {115, 35, 70, 25}, {130, 70, 40, 25}}},
};

class LayoutGroupPlacement : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// In the rows the children take 50 + 70 + 40 + 2 * 4 = 168 of 300 - 15 = 285, which leaves 117.
// Centred, the row starts at 10 + 117 / 2 = 68.5; aligned right, at 10 + 117 = 127; expanding,
// each child gets 117 / 3 = 39 more, so 50 becomes 89. Across the row each child is aligned by
// itself: centred, the first is at 8 + (190 - 20) / 2 = 93.
TEST_P(LayoutGroupPlacement, PlacesChildrenByPaddingSpacingAndAlignment) {
    const GroupCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    // The group spans x 100..400 and y 100..300 on screen.
    RectTransform* group = MakeRect("Group", T(canvas), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
    // The two branches give unrelated pointer types, so one is cast to the common base for the
    // conditional to compile.
    HorizontalOrVerticalLayoutGroup* layout =
        c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(group->gameObject()->AddComponent<VerticalLayoutGroup>())
                   : group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding(c.padding);
    layout->SetSpacing(c.spacing);
    layout->SetChildAlignment(c.alignment);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(c.controlHeight);
    layout->SetChildForceExpandWidth(c.expandWidth);
    // Height expansion stays off in each case, so the heights are the preferred ones or the
    // children's own.
    layout->SetChildForceExpandHeight(false);
    layout->SetReverseArrangement(c.reverse);
    const Vector2 preferred[3] = {{50, 20}, {70, 30}, {40, 10}};
    RectTransform* children[3];
    for (int i = 0; i < 3; ++i) {
        // The own size differs from each preferred size, so a child the group failed to size would
        // show in the checks.
        children[i] = MakeRect("Child" + std::to_string(i), group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 25});
        auto* element = children[i]->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferred[i].x);
        element->SetPreferredHeight(preferred[i].y);
    }

    LayoutRebuilder::ForceRebuildLayoutImmediate(group);

    for (int i = 0; i < 3; ++i) {
        const Place& p = c.expected[i];
        Rect r = children[i]->worldRect();
        // The group's left edge is at 100 and its top edge at 300 on screen, so a top of 8 means a
        // yMax of 292.
        EXPECT_NEAR(r.xMin(), 100 + p.x, 1e-3f) << "child " << i;
        EXPECT_NEAR(r.yMax(), 300 - p.top, 1e-3f) << "child " << i;
        EXPECT_NEAR(r.width, p.width, 1e-3f) << "child " << i;
        EXPECT_NEAR(r.height, p.height, 1e-3f) << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutGroupPlacement, ::testing::ValuesIn(kCases), [](const auto& info) {
    // A gtest name may hold only letters, digits and underscores, so "row, centred" becomes
    // "row__centred". Case names must still differ after this.
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // The group sits at the canvas's corner, so a child's world x is also its x in the group.
        group = MakeRect("Group", T(canvas), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50});
        row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // Without expansion, spare width is left over and children stay at their preferred width.
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
    }

    // Adds a child at the end of the row. Its own width is 10, so a width of 10 after layout means
    // the group left it alone.
    RectTransform* AddChild(float minWidth, float preferredWidth) {
        RectTransform* child = MakeRect("Child", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* e = child->gameObject()->AddComponent<LayoutElement>();
        e->SetMinWidth(minWidth);
        e->SetPreferredWidth(preferredWidth);
        return child;
    }

    Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
    HorizontalLayoutGroup* row = nullptr;
};

TEST_F(LayoutGroupTest, TightSpaceShrinksChildrenFromPreferredTowardsMin) {
    RectTransform* a = AddChild(20, 50);
    RectTransform* b = AddChild(20, 50);
    RectTransform* c = AddChild(20, 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // (100 - 60) / (150 - 60) of the way from min to preferred.
    float expected = 20 + 30 * (40.0f / 90.0f);
    EXPECT_NEAR(a->rect().width, expected, 1e-3f);
    // Three widths of 33.33 fill the 100 exactly, so the last child ends at the group's edge.
    EXPECT_NEAR(c->worldRect().xMax(), 100, 1e-3f);
    EXPECT_NEAR(b->worldRect().xMin(), expected, 1e-3f);
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoPlace) {
    RectTransform* a = AddChild(0, 30);
    RectTransform* ignored = AddChild(0, 30);
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* inactive = AddChild(0, 30);
    inactive->gameObject()->SetActive(false);
    RectTransform* b = AddChild(0, 30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_NEAR(a->worldRect().xMin(), 0, 1e-3f);
    // Only the first child's 30 lies before it; the two between would have pushed it to 90.
    EXPECT_NEAR(b->worldRect().xMin(), 30, 1e-3f);
    // An ignored child keeps its own width as well as giving up its place.
    EXPECT_NEAR(ignored->rect().width, 10, 1e-3f);
}

TEST_F(LayoutGroupTest, TheFrameRelaysOutAfterAChildIsAddedAndOnlyThen) {
    RectTransform* a = AddChild(0, 30);
    Frame();
    EXPECT_NEAR(a->rect().width, 30, 1e-3f);
    Frame();
    // A frame after which nothing has changed lays out no group.
    EXPECT_EQ(UISystem::lastFrame().layoutRoots, 0);

    RectTransform* b = AddChild(0, 40);
    Frame();
    // Adding a child is enough to bring the group back into the next frame's layout, with no call
    // to rebuild.
    EXPECT_EQ(UISystem::lastFrame().layoutRoots, 1);
    EXPECT_NEAR(b->worldRect().xMin(), 30, 1e-3f);
    EXPECT_NEAR(b->rect().width, 40, 1e-3f);

    a->gameObject()->SetActive(false);
    Frame();
    // Deactivating a child counts as a change too: the next frame closes the gap it leaves.
    EXPECT_NEAR(b->worldRect().xMin(), 0, 1e-3f);
}

TEST_F(LayoutGroupTest, AContentSizeFitterSizesAGroupToItsChildren) {
    row->SetSpacing(5);
    row->SetPadding({2, 3, 0, 0});
    auto* fitter = group->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    AddChild(10, 30);
    AddChild(10, 40);
    Frame();
    // Left padding, both children, the spacing between them and right padding make 80, so the
    // fitter has narrowed the group from 100.
    EXPECT_NEAR(group->rect().width, 2 + 30 + 5 + 40 + 3, 1e-3f);

    // Changing the fit is picked up by the next frame, and the minimum widths bring the group down
    // to 30.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
    Frame();
    EXPECT_NEAR(group->rect().width, 2 + 10 + 5 + 10 + 3, 1e-3f);
}

}  // namespace
}  // namespace ui_test
