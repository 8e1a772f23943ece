// The star row and the bare score of a won level.
#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/screens/win/WinScoreScreen.h"
#include "game/progression/screens/win/WinStarsScreen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;

// Both tests build their screen on an object that starts inactive, so whether it is open at the
// end is decided by the call under test.
class WinScreensTest : public testing_support::TestWorld {};

TEST_F(WinScreensTest, TheStarRowColoursTheEarnedStarsOnlyAndStaysClosed) {
    auto* go = GameObject::Create("Stars");
    go->SetActive(false);
    auto* screen = go->AddComponent<WinStarsScreen>();
    for (int i = 0; i < 3; ++i) screen->stars.emplace_back(GameObject::Create("Star")->AddComponent<engine::Image>());
    screen->activeStarColor = Color(1, 0.8f, 0, 1);
    screen->disabledStarColor = Color(0.3f, 0.3f, 0.3f, 1);
    // lit[i] is true where star i must have the active colour and false where it must have the
    // disabled one.
    struct Row {
        int stars;
        bool lit[3];
    };
    // One screen serves all the rows, so a later row must also undo an earlier one: after 5 has
    // lit all three stars, -1 has to turn them all back. Counts above three light the full row,
    // and a negative count lights none.
    const Row rows[] = {{0, {false, false, false}}, {2, {true, true, false}}, {3, {true, true, true}},
                        {5, {true, true, true}}, {-1, {false, false, false}}};
    for (const Row& row : rows) {
        EXPECT_EQ(screen->InitSelf(row.stars), screen);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen->stars[i]->color(), row.lit[i] ? screen->activeStarColor : screen->disabledStarColor)
                << row.stars << " star " << i;
    }
    // Colouring the row must not show it; the caller gets the screen back from InitSelf and can
    // open it later.
    EXPECT_FALSE(screen->IsOpened());
}

TEST_F(WinScreensTest, TheScoreScreenOpensWithTheScoreInDecimal) {
    auto* go = GameObject::Create("Score");
    go->SetActive(false);
    auto* screen = go->AddComponent<WinScoreScreen>();
    screen->scoreLabel = GameObject::Create("Label")->AddComponent<engine::Text>();
    screen->Show(1250);
    EXPECT_TRUE(screen->IsOpened());
    EXPECT_EQ(screen->scoreLabel->text(), "1250");
}

}  // namespace
