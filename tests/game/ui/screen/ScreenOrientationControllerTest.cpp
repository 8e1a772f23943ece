/*
 * Raises the game controller's level events and checks that starting a level allows the screen to
 * turn, while leaving it brings back a fixed portrait screen.
 */
#include "game/ui/screen/ScreenOrientationController.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

class ScreenOrientationControllerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testing_support::ServicesScene managers;
        gameController = managers.Add<GameController>();
        // Both components are added before Wake, so the game controller already exists when the
        // orientation controller starts.
        managers.Add<ScreenOrientationController>();
        managers.Wake();
    }
    GameController* gameController = nullptr;
};

TEST_F(ScreenOrientationControllerTest, LevelsMayTurnAndMenusStayUpright) {
    // Switched off first, so that the true value below can come only from the level event.
    engine::Screen::SetAutorotate(false);
    gameController->LevelInitialized.Raise(nullptr);
    EXPECT_TRUE(engine::Screen::autorotate());

    engine::Screen::SetResolution(960, 540);  // the device was turned during the level
    gameController->LevelDisposed.Raise(nullptr);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(engine::Screen::autorotate());
}

}  // namespace
