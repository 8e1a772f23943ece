/*
 * Checks a pair of bars in which one shows a base value and the other the base plus a bonus, each
 * with a label. The fixture puts a tween on each slider's object and hands the tweens to the
 * component, while the tests read the sliders the tweens move. SetValues takes the two amounts,
 * the shared maximum, a percent flag and one animation flag for each bar.
 */
#include "game/ui/bars/DoubleSlider.h"

#include <gtest/gtest.h>

#include "tests/game/ui/bars/BarsTestWorld.h"

namespace bars_test {
namespace {

class DoubleSliderTest : public BarsTestWorld {
protected:
    void SetUp() override {
        BarsTestWorld::SetUp();
        bars = engine::GameObject::Create("Bars")->AddComponent<DoubleSlider>();
        // Loops over the addresses of the fixture's pointers, so each new slider is stored in its
        // member.
        for (auto* s : {&baseSlider, &addSlider}) {
            *s = MakeSlider();
            (*s)->gameObject()->AddComponent<SliderTween>()->fillSpeed = 2;
        }
        bars->baseSlider = baseSlider->gameObject()->GetComponent<SliderTween>();
        bars->addSlider = addSlider->gameObject()->GetComponent<SliderTween>();
        bars->baseValueLabel = MakeLabel();
        bars->addValueLabel = MakeLabel();
    }

    engine::Slider* baseSlider = nullptr;
    engine::Slider* addSlider = nullptr;
    DoubleSlider* bars = nullptr;
};

TEST_F(DoubleSliderTest, TheAddBarShowsBasePlusBonusAndTheBaseBarTheBaseAlone) {
    bars->SetValues(30, 12, 100, false, false, false);
    EXPECT_EQ(bars->baseValueLabel->text(), "30");
    EXPECT_EQ(bars->addValueLabel->text(), "+12");
    EXPECT_FLOAT_EQ(baseSlider->maxValue(), 100);
    EXPECT_FLOAT_EQ(addSlider->maxValue(), 100);
    EXPECT_FLOAT_EQ(baseSlider->value(), 30);
    // The bonus bar holds the sum, 30 + 12 = 42, so it reaches 12 beyond the base bar.
    EXPECT_FLOAT_EQ(addSlider->value(), 42);
}

TEST_F(DoubleSliderTest, WithNoBonusTheAddLabelIsEmptyAndBothBarsShowTheBase) {
    bars->SetValues(25, 0, 50, true, false, false);
    EXPECT_EQ(bars->baseValueLabel->text(), "25%");
    EXPECT_EQ(bars->addValueLabel->text(), "");
    EXPECT_FLOAT_EQ(baseSlider->value(), 25);
    EXPECT_FLOAT_EQ(addSlider->value(), 25);

    // A later bonus on the same bars fills the emptied label again.
    bars->SetValues(25, 5, 50, true, false, false);
    EXPECT_EQ(bars->addValueLabel->text(), "+5%");
}

TEST_F(DoubleSliderTest, EachBarAnimatesOnlyWhenAskedTo) {
    bars->SetValues(10, 10, 40, false, false, true);
    EXPECT_FLOAT_EQ(baseSlider->value(), 10);
    // The target is 10 + 10 = 20, and an animated bar has to be short of it right after the call.
    EXPECT_LT(addSlider->value(), 20);
    // 40 frames of 0.02 s make 0.8 s, enough for the whole animation.
    PausedFrames(40, 0.02f);  // half a second of real time at fill speed 2
    EXPECT_FLOAT_EQ(addSlider->value(), 20);
}

}  // namespace
}  // namespace bars_test
