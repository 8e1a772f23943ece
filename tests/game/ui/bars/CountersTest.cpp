// The bars and counters that switch at once: value labels, out-of bars, item rows, stars.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/bars/ImageColorCounter.h"
#include "game/ui/bars/ItemsCounter.h"
#include "game/ui/bars/ObjectScaleSlider.h"
#include "game/ui/bars/OutOfSlider.h"
#include "game/ui/bars/ProgressValueBar.h"
#include "game/ui/bars/StarsLayout.h"
#include "tests/game/ui/bars/BarsTestWorld.h"

namespace bars_test {
namespace {

using engine::GameObject;
using engine::Vector3;

using CountersTest = BarsTestWorld;

// One row: the arguments for SetValues and the exact label text, markup included.
struct ValueCase {
    float base, add;
    bool percents;
    const char* text;
};

class ProgressValueBarText : public CountersTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProgressValueBarText, TheLabelShowsTheValueAndAnySmallerTintedBonus) {
    const ValueCase& c = GetParam();
    auto* bar = GameObject::Create("Bar")->AddComponent<ProgressValueBar>();
    bar->baseValueLabel = MakeLabel(30);
    bar->secondaryValueScale = 0.8f;
    // Shows in the label as FF0080FF: 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex. The
    // bonus size comes from the label's font size, 30 * 0.8 = 24.
    bar->secondaryValueColor = {1, 0, 0.5f, 1};
    bar->SetValues(c.base, c.add, c.percents, true);
    EXPECT_EQ(bar->baseValueLabel->text(), c.text);
}

// Plain values keep two decimals (12.25), percentages one (12.25 gives 12.2, 0.26 gives 0.3), and
// trailing zeros are dropped. A bonus of 0 or below adds no markup at all. The percent sign
// follows the base value only, not the bonus.
INSTANTIATE_TEST_SUITE_P(
    Values, ProgressValueBarText,
    ::testing::Values(ValueCase{12.5f, 2.5f, false, "12.5<color=#FF0080FF><size=24> +2.5</size></color>"},
                      ValueCase{12.5f, 0, false, "12.5"}, ValueCase{12.25f, 0, false, "12.25"},
                      ValueCase{12.25f, 0, true, "12.2%"}, ValueCase{40, -1, true, "40%"},
                      ValueCase{10, 0.26f, true, "10%<color=#FF0080FF><size=24> +0.3</size></color>"}));

// The fill is the expected slider value on a slider whose maximum is 1, so it is a fraction and
// not a count.
struct OutOfCase {
    int out, of;
    const char* text;
    float fill;
};

class OutOfSliderValues : public CountersTest, public ::testing::WithParamInterface<OutOfCase> {};

TEST_P(OutOfSliderValues, TheLabelCountsAndTheBarFillsToMatch) {
    const OutOfCase& c = GetParam();
    auto* bar = GameObject::Create("OutOf")->AddComponent<OutOfSlider>();
    bar->slider = MakeSlider();
    bar->label = MakeLabel();
    bar->SetValues(c.out, c.of);
    EXPECT_EQ(bar->label->text(), c.text);
    EXPECT_FLOAT_EQ(bar->slider->value(), c.fill);
}

// The text repeats both numbers unchanged while the fill stops at 1, as 12 of 10 shows. A total of
// 0 can't be divided by, so it has its own results: 0 of 0 is empty and 2 of 0 is full.
INSTANTIATE_TEST_SUITE_P(Values, OutOfSliderValues,
                         ::testing::Values(OutOfCase{3, 10, "3 / 10", 0.3f}, OutOfCase{12, 10, "12 / 10", 1},
                                           OutOfCase{0, 0, "0 / 0", 0}, OutOfCase{2, 0, "2 / 0", 1}));

TEST_F(CountersTest, ItemsShowTheCountAndEmptyItemsTheRestUpToTheMaximum) {
    auto* counter = GameObject::Create("Counter")->AddComponent<ItemsCounter>();
    for (int i = 0; i < 5; ++i) {
        counter->items.emplace_back(GameObject::Create("Item"));
        counter->emptyItems.emplace_back(GameObject::Create("Empty"));
    }
    // With count 2 and maximum 4, items 0 and 1 show and empty items 2 and 3 fill the rest. Index
    // 4 lies past the maximum, so neither of its objects shows.
    counter->SetCount(2, 4);
    std::vector<bool> items, empty;
    for (int i = 0; i < 5; ++i) {
        items.push_back(counter->items[i]->activeSelf());
        empty.push_back(counter->emptyItems[i]->activeSelf());
    }
    EXPECT_EQ(items, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(empty, (std::vector<bool>{false, false, true, true, false}));
}

TEST_F(CountersTest, ImagesTakeTheActiveColourUpToTheCount) {
    auto* counter = GameObject::Create("Counter")->AddComponent<ImageColorCounter>();
    counter->activeColor = engine::Color::green();
    counter->disableColor = engine::Color::red();
    for (int i = 0; i < 3; ++i) counter->images.emplace_back(GameObject::Create("Dot")->AddComponent<engine::Image>());
    // Only index 0 lies below a count of 1, so the last image has to take the disabled colour.
    counter->SetCount(1);
    EXPECT_EQ(counter->images[0]->color(), engine::Color::green());
    EXPECT_EQ(counter->images[2]->color(), engine::Color::red());
    counter->SetActive(false);
    EXPECT_FALSE(counter->gameObject()->activeSelf());
}

TEST_F(CountersTest, TheScaleSliderClampsAndScalesOnlyTheHeight) {
    auto* slider = GameObject::Create("Scale")->AddComponent<ObjectScaleSlider>();
    slider->minScale = 0.5f;
    slider->maxScale = 2.0f;
    // The width and depth differ from each other and from the height, so a change to either would
    // show in the comparison below.
    slider->transform()->SetLocalScale({3, 1, 4});
    // 1.5 is clamped to 1, which maps to maxScale, so the height becomes 2.
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(slider->transform()->localScale(), Vector3(3, 2, 4));
    slider->SetValue(0.5f);
    // Halfway between the two scales: 0.5 + 0.5 * (2 - 0.5) = 1.25.
    EXPECT_FLOAT_EQ(slider->transform()->localScale().y, 1.25f);
}

// The flags stand for stars 1 to 3 in order, after SetCount with this count.
struct StarsCase {
    int count;
    std::vector<bool> shown;
};

class StarsLayoutCount : public CountersTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsLayoutCount, EachCountShowsItsStarsInTheirPoses) {
    const StarsCase& c = GetParam();
    auto* layout = GameObject::Create("Stars")->AddComponent<StarsLayout>();
    engine::Transform* stars[3];
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    for (auto*& s : stars) s = GameObject::Create("Star")->transform();
    layout->stars1 = stars[0];
    layout->stars2 = stars[1];
    layout->stars3 = stars[2];
    TransformData* poses[] = {&layout->oneStar1,   &layout->twoStar1,   &layout->twoStar2,
                              &layout->threeStar1, &layout->threeStar2, &layout->threeStar3};
    // Gives each pose its own x, from 1 to 6, so a star's position tells which pose it took.
    for (int i = 0; i < 6; ++i) poses[i]->position = {static_cast<float>(i + 1), 0, 0};
    layout->threeStar2.scale = {2, 2, 2};
    layout->SetCount(c.count);
    std::vector<bool> shown;
    for (auto* s : stars) shown.push_back(s->gameObject()->activeSelf());
    EXPECT_EQ(shown, c.shown);
    // Star 1 takes oneStar1 at x 1, twoStar1 at x 2 or threeStar1 at x 4. Entry 0 only keeps the
    // indexes aligned, as a count of 0 checks no position.
    int firstPose[] = {0, 1, 2, 4};  // the pose index + 1 of star 1 for each count
    // Counts outside the range act like the nearest end: 7 shows three stars and -1 shows none.
    int n = std::clamp(c.count, 0, 3);
    if (n > 0) {
        EXPECT_FLOAT_EQ(stars[0]->localPosition().x, static_cast<float>(firstPose[n]));
    }
    if (n == 3) {
        // Star 2 has a scale of its own only in the three-star pose, so this shows that a pose
        // sets scale as well as position.
        EXPECT_EQ(stars[1]->localScale(), Vector3(2, 2, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, StarsLayoutCount,
                         ::testing::Values(StarsCase{0, {false, false, false}}, StarsCase{1, {true, false, false}},
                                           StarsCase{2, {true, true, false}}, StarsCase{3, {true, true, true}},
                                           StarsCase{7, {true, true, true}}, StarsCase{-1, {false, false, false}}));

}  // namespace
}  // namespace bars_test
