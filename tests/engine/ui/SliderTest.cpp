/*
 * Drives a horizontal slider with pointer events and direct calls, then checks the value, the
 * change notifications and the world rects of the fill and the handle. Setup gives a track 200
 * wide and a maximum of 10, so one unit of value spans 20 units of x and a pointer at x stands for
 * (x - 100) / 20.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        // The track spans x 100..300.
        RectTransform* track = MakeRect("Slider", T(canvas), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20});
        track->gameObject()->AddComponent<Image>();
        slider = track->gameObject()->AddComponent<Slider>();
        fill = MakeRect("Fill", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        handle = MakeRect("Handle", track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetMaxValue(10.0f);
        // Subscribed last, so values holds only what a test causes, not what the configuration
        // above may raise.
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }

    EventSystem* events = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, APressAndADragSetTheValueAtThePointer) {
    // At value 0 the handle is centred at x 100, so this press lands outside it and moves the
    // value straight to (150 - 100) / 20 = 2.5.
    events->ProcessPointer(0, PointerPhase::Began, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    events->ProcessPointer(0, PointerPhase::Moved, {250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    events->ProcessPointer(0, PointerPhase::Moved, {390, 110});  // past the end, on nothing
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    events->ProcessPointer(0, PointerPhase::Ended, {390, 110});
    // One entry for each change; the release at an unchanged position adds no fourth.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(SliderTest, TheFillAndTheHandleFollowTheValue) {
    slider->SetValue(2.5f);
    EXPECT_NEAR(fill->worldRect().xMax(), 150.0f, 1e-3f);
    EXPECT_NEAR(fill->worldRect().xMin(), 100.0f, 1e-3f);
    EXPECT_NEAR(handle->worldRect().center().x, 150.0f, 1e-3f);
}

TEST_F(SliderTest, WholeNumbersRoundTheValue) {
    slider->SetWholeNumbers(true);
    events->ProcessPointer(0, PointerPhase::Began, {157, 110});  // 2.85
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // A value set from code is held to the maximum just as a pointer position is.
    slider->SetValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(SliderTest, RightToLeftCountsFromTheRight) {
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Counted from the right end, the value is (300 - 150) / 20 = 7.5, and the fill covers that
    // same stretch, 150..300.
    events->ProcessPointer(0, PointerPhase::Began, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_NEAR(fill->worldRect().xMin(), 150.0f, 1e-3f);
    EXPECT_NEAR(fill->worldRect().xMax(), 300.0f, 1e-3f);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
    slider->SetValue(5.0f);  // the handle is centred at x 200
    values.clear();
    events->ProcessPointer(0, PointerPhase::Began, {205, 110});
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    // The press was 5 to the right of the handle's centre and the drag keeps that offset: 255 - 5
    // = 250 gives 7.5, where the bare pointer position would give 7.75.
    events->ProcessPointer(0, PointerPhase::Moved, {255, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    events->ProcessPointer(0, PointerPhase::Began, {250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace ui_test
