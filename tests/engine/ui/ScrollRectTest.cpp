/*
 * Checks how a ScrollRect maps its content's position to a normalised value, and how dragging,
 * inertia and the edges move that content. The fixture sets up a 200 unit view over 1000 units of
 * content, so 800 units can scroll: the content's anchored y runs from 0 at the top to 800 at the
 * bottom while the normalised value falls from 1 to 0. Pointer events act at once, while gliding
 * and springing back need frames to run. Several tests therefore mix the two in a fixed order.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"

namespace ui_test {
namespace {

class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        // A 200 x 200 view at x 100..300, y 100..300 over 1000 units of content.
        RectTransform* view = MakeRect("View", T(canvas), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Anchored and pivoted at the view's top left, so the anchored y is exactly how far the
        // content has scrolled up.
        content = MakeRect("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 1000});
        // Gives the pointer something to hit, as the view has no graphic of its own.
        content->gameObject()->AddComponent<Image>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.Subscribe([this](Vector2 p) { changes.push_back(p.y); });
    }

    // Presses at (200, y0), passes the drag threshold, then moves to y1.
    void Drag(float y0, float y1, bool release = true) {
        events->ProcessPointer(0, PointerPhase::Began, {200, y0});
        // The first 15 units only get the drag started. The later points carry the same extra 15,
        // so the content moves by y1 - y0: from 150 to 250 the pointer goes 165 to 265, which is
        // 100.
        events->ProcessPointer(0, PointerPhase::Moved, {200, y0 + (y1 > y0 ? 15.0f : -15.0f)});
        events->ProcessPointer(0, PointerPhase::Moved, {200, y1 + (y1 > y0 ? 15.0f : -15.0f)});
        // The release is at the last point, so it adds no movement. Without a release the pointer
        // stays down and the caller has to end it.
        if (release) events->ProcessPointer(0, PointerPhase::Ended, {200, y1 + (y1 > y0 ? 15.0f : -15.0f)});
    }

    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    // The value counts from the bottom: (1 - 0.25) * 800 = 600.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
}

// The value is read back with no frame between, so a clamp has to happen in the setter and cannot
// be a later spring back.
struct ClampCase {
    ScrollRect::MovementType type;
    float set;
    float read;
};

class ScrollRectClamp : public ScrollRectTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollRectClamp, SettingThePositionClampsUnlessUnrestricted) {
    scroll->SetMovementType(GetParam().type);
    scroll->SetVerticalNormalizedPosition(GetParam().set);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), GetParam().read, 1e-5f);
}

// Elastic content clamps here like Clamped; only a drag may stretch it past the edge. Unrestricted
// keeps values outside 0..1 on either side.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollRectClamp,
                         ::testing::Values(ClampCase{ScrollRect::MovementType::Elastic, 1.5f, 1.0f},
                                           ClampCase{ScrollRect::MovementType::Elastic, -0.5f, 0.0f},
                                           ClampCase{ScrollRect::MovementType::Clamped, 2.0f, 1.0f},
                                           ClampCase{ScrollRect::MovementType::Clamped, 0.5f, 0.5f},
                                           ClampCase{ScrollRect::MovementType::Unrestricted, 1.5f, 1.5f},
                                           ClampCase{ScrollRect::MovementType::Unrestricted, -0.25f, -0.25f}),
                         [](const auto& info) {
                             return testing_support::CaseName("type", static_cast<int>(info.param.type),
                                                              "set", info.param.set);
                         });

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    // Without inertia the frame below cannot carry the content past the point where the drag left
    // it.
    scroll->SetInertia(false);
    Drag(150, 250);
    EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 1e-3f);
    // 100 of the 800 units scrolled, so 1 - 100 / 800 = 0.875.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.875f, 1e-5f);
    Frame();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.875f, 1e-5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Following the pointer freely would put the content at -100.
    Drag(250, 150);  // down, past the top
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    // The pointer is still held here; a release would let the spring start.
    Drag(250, 150, false);
    float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f);  // follows the pointer less than all the way
    events->ProcessPointer(0, PointerPhase::Ended, {200, 135});
    // Enough frames for the spring to settle. The velocity must then be exactly zero, not just
    // small.
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnUntilStopped) {
    // Starts in the middle, at 400, so the 50 units of drag and the glide after it stay clear of
    // both edges.
    scroll->SetVerticalNormalizedPosition(0.5f);
    events->ProcessPointer(0, PointerPhase::Began, {200, 150});
    events->ProcessPointer(0, PointerPhase::Moved, {200, 165});
    for (int i = 1; i <= 5; ++i) {
        events->ProcessPointer(0, PointerPhase::Moved, {200, 165.0f + 10.0f * i});
        // A frame after each move lets the speed be measured over time; all the moves in one frame
        // would not show a steady 10 units a frame.
        Frame();
    }
    events->ProcessPointer(0, PointerPhase::Ended, {200, 215});
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Frames(3);
    EXPECT_GT(content->anchoredPosition().y, released);

    scroll->StopMovement();
    // Read after the stop, then compared after more frames, so any speed left over would show.
    float stopped = content->anchoredPosition().y;
    Frames(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, APressStopsTheGlide) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 500});
    Frame();
    // The press alone has to stop it, with no move or release.
    events->ProcessPointer(0, PointerPhase::Began, {200, 200});
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, AViewportSetApartFromTheScrollViewIsWhatTheContentIsMeasuredAgainst) {
    // A 100 tall viewport inside the 200 tall scroll view, with its own 1000 of content.
    RectTransform* view = scroll->rectTransform();
    RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {0, 0}, {0, 0}, {0, 50}, {200, 100});
    RectTransform* inner = MakeRect("Inner", viewport, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 1000});
    EXPECT_EQ(scroll->viewport(), view);  // none set: its own rect
    scroll->SetViewport(viewport);
    scroll->SetContent(inner);
    EXPECT_EQ(scroll->viewport(), viewport);
    // Measured against the viewport, 1000 - 100 = 900 units can scroll, and half of that is 450.
    // The scroll view's own height would give 800 and 400.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(inner->anchoredPosition().y, 900.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(inner->anchoredPosition().y, 450.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ui_test
