// RoadMapButton: locked and active looks, the press that lands on its position, the pulse.
#include "game/progression/roadmap/RoadMapButton.h"

#include <gtest/gtest.h>

#include "tests/game/progression/roadmap/RoadMapTestScene.h"

namespace roadmap_test {
namespace {

// Two buttons are bound to a set of two levels: the first is active with number 1, the second
// locked with number 2. Tests take button or locked according to the look they need.
class RoadMapButtonTest : public RoadMapTest {
protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        Build(2);
        levels = MakeSet(2, 1);
        button = MadeButton(0);
        locked = MadeButton(1);
        button->Init(&levels->data[0], 1, true);
        locked->Init(&levels->data[1], 2, false);
    }
    LevelsData* levels = nullptr;
    RoadMapButton* button = nullptr;
    RoadMapButton* locked = nullptr;
};

TEST_F(RoadMapButtonTest, ShowsItsLookAndNumber) {
    EXPECT_TRUE(button->activeObject->activeSelf());
    EXPECT_FALSE(button->disabledObject->activeSelf());
    EXPECT_FALSE(locked->activeObject->activeSelf());
    EXPECT_TRUE(locked->disabledObject->activeSelf());
    EXPECT_EQ(locked->levelIndexLabel->text(), "2");
    // This is the same button as locked, already bound as number 2. Binding it to no level makes
    // it inactive but leaves the label, so "2" is expected and not 7.
    RoadMapButton* none = MadeButton(1);
    none->Init(nullptr, 7, true);
    EXPECT_FALSE(none->IsActive()) << "no level: inactive";
    EXPECT_EQ(none->levelIndexLabel->text(), "2") << "and nothing else changes";
}

TEST_F(RoadMapButtonTest, APressLandsExactlyOnThePressedPositionAndBack) {
    button->SetPressed(true);
    Frames(20);
    // The comparison is exact, so the movement must finish on the target position and not merely
    // come near it.
    EXPECT_EQ(button->animRoot->localPosition(), button->pressedPosition);
    button->SetPressed(false);
    Frames(20);
    EXPECT_EQ(button->animRoot->localPosition(), button->normalPosition);
    locked->SetPressed(true);
    EXPECT_FALSE(locked->IsPressed()) << "a locked button ignores presses";
}

TEST_F(RoadMapButtonTest, ZeroCyclesGiveOnePulse) {
    button->highlightAnimationCycles = 0.0f;  // speed 2: half a second a pulse
    button->Highlight();
    float peak = 0.0f;
    int rises = 0;
    float previous = 0.0f;
    bool rising = false;
    for (int f = 0; f < 90; ++f) {
        Frame();
        const float a = button->activeButtonColorizer->AddColor().a;
        // A rise counts once, when the alpha starts to climb after a frame without climbing. A
        // second pulse would make it 2.
        if (a > previous && !rising) ++rises;
        rising = a > previous;
        peak = std::max(peak, a);
        previous = a;
    }
    EXPECT_EQ(rises, 1);
    // The alpha is sampled once a frame and may miss the very top, hence the tolerance.
    EXPECT_NEAR(peak, glow.a, 0.05f);
    EXPECT_EQ(button->activeButtonColorizer->AddColor(), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(button->activeButtonColorizer->MultColor(), normal) << "the pulse leaves the multiply colour";
}

}  // namespace
}  // namespace roadmap_test
