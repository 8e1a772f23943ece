/*
 * Drives a score counter through paused frames and checks the texts its label passes through. The
 * fixture builds the counter inactive, gives it a label and a fill speed, then activates it. A
 * test changes fields before SetValues, and Run or PausedFrames then lets real time pass.
 */
#include "game/ui/bars/AnimatedScoreSlider.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/ui/bars/BarsTestWorld.h"

namespace bars_test {
namespace {

// Every text the label showed, in order.
class LabelLog {
public:
    explicit LabelLog(engine::Text* label) : label(label) {}
    // A text that stands for several frames is stored once, so neighbouring entries differ and
    // their differences are real count steps.
    void Sample() {
        if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
    }
    engine::Text* label;
    std::vector<std::string> shown;
};

class AnimatedScoreSliderTest : public BarsTestWorld {
protected:
    void SetUp() override {
        BarsTestWorld::SetUp();
        label = MakeLabel();
        score = MakeInactive<AnimatedScoreSlider>("Score");
        score->valueLabel = label;
        score->fillSpeed = 1;
        score->gameObject()->SetActive(true);
        Frame();
    }

    // Paused frames of 0.02 s, sampling the label after each.
    std::vector<std::string> Run(int frames) {
        LabelLog log(label);
        // This sample before the first frame catches the text left by SetValues, the "0" that the
        // counting test expects at the front.
        log.Sample();
        for (int i = 0; i < frames; ++i) {
            PausedFrames(1, 0.02f);
            log.Sample();
        }
        return log.shown;
    }

    engine::Text* label = nullptr;
    AnimatedScoreSlider* score = nullptr;
};

TEST_F(AnimatedScoreSliderTest, ItCountsUpInStepsOfAtLeastTheBaseAndEndsOnTheScore) {
    score->changeValueBase = 10;
    score->SetValues(123, 1, 2, 3);
    std::vector<std::string> shown = Run(60);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "123");
    // The bound leaves out the last step: the count ends exactly on 123, so that step may be
    // smaller than 10.
    for (size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_GE(std::stoi(shown[i]) - std::stoi(shown[i - 1]), 10);
}

TEST_F(AnimatedScoreSliderTest, TheCountWaitsItsDelayInRealTime) {
    score->delay = 0.5f;
    score->SetValues(100, 0, 0, 0);
    Run(20);  // 0.4 s
    EXPECT_EQ(label->text(), "0");
    // 60 more frames bring the total to 1.6 s, past the 0.5 s delay and the count itself.
    Run(60);
    EXPECT_EQ(label->text(), "100");
}

TEST_F(AnimatedScoreSliderTest, AScoreOfZeroShowsZero) {
    score->SetValues(0, 0, 0, 0);
    EXPECT_EQ(Run(80), (std::vector<std::string>{"0"}));
}

TEST_F(AnimatedScoreSliderTest, ALongFrameCountsOnlyFiftyMilliseconds) {
    score->SetValues(1000, 0, 0, 0);
    PausedFrames(1, 0.0f);  // past the delay of 0
    PausedFrames(1, 2.0f);
    PausedFrames(1, 0.0f);  // shows what the long frame counted
    int shown = std::stoi(label->text());
    EXPECT_GT(shown, 0);
    // At fill speed 1, a step of 0.05 s covers 0.05 of the score: 1000 * 0.05 = 50.
    EXPECT_LE(shown, 50);  // one step of 0.05, not 2 s
}

TEST_F(AnimatedScoreSliderTest, WithNoFillSpeedTheScoreShowsInsteadOfCountingForever) {
    score->fillSpeed = 0;
    score->SetValues(42, 0, 0, 0);
    Run(2);
    EXPECT_EQ(label->text(), "42");
}

}  // namespace
}  // namespace bars_test
