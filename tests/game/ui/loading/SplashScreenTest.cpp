/*
 * Checks a splash screen that stays up while at least one party holds it. Holders are told apart
 * by address: Open and AddBlocker register one, and RemoveBlocker drops it at once or after a
 * delay. The splash looks for remaining holders late in each frame, so a test must run a frame
 * after the last release before it expects the splash to be gone. Close is the exception, as it
 * hides the splash and forgets its holders immediately.
 */
#include "game/ui/loading/SplashScreen.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// The splash, closed, and two parties that may hold it.
class SplashScreenTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = engine::GameObject::Create("Splash");
        go->SetActive(false);
        splash = go->AddComponent<SplashScreen>();
    }
    bool Shown() const { return splash->gameObject()->activeSelf(); }

    SplashScreen* splash = nullptr;
    // Only the addresses matter, as identities of two holders; the values are not used.
    int controller = 0, tutorial = 0;
};

TEST_F(SplashScreenTest, StaysWhileHeldAndClosesInTheFirstLateFrameWithoutHolders) {
    splash->Open(&controller);
    splash->AddBlocker(&tutorial);
    Frames(3);
    EXPECT_TRUE(Shown());

    splash->RemoveBlocker(&controller);
    Frame();
    EXPECT_TRUE(Shown()) << "the tutorial still holds it";
    splash->RemoveBlocker(&tutorial);
    EXPECT_TRUE(Shown()) << "it closes at the next late-frame pass, not at the removal";
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(SplashScreenTest, ABlockerAddedTwiceIsHeldOnceAndRemovingItTwiceChangesNothing) {
    splash->Open(&controller);
    splash->AddBlocker(&controller);
    splash->AddBlocker(&tutorial);
    splash->RemoveBlocker(&controller);
    Frame();
    EXPECT_TRUE(Shown());

    // The controller is already released and null is no holder, so these calls must leave the
    // tutorial as the one remaining hold.
    splash->RemoveBlocker(&controller);
    splash->AddBlocker(nullptr);
    splash->RemoveBlocker(nullptr);
    Frame();
    EXPECT_TRUE(Shown()) << "the tutorial's hold is untouched";
    splash->RemoveBlocker(&tutorial);
    Frame();
    EXPECT_FALSE(Shown());
}

// With the time scale at zero, game time stands still, so only real time can end the delay. Fifty
// frames of 0.018 s make 0.9 s, short of the 1 s delay, and ten more make 1.08 s.
TEST_F(SplashScreenTest, ADelayedReleaseWaitsInRealTimeWhileTheGameIsPaused) {
    splash->Open(&controller);
    const float scale = engine::Time::timeScale;
    engine::Time::timeScale = 0.0f;
    splash->RemoveBlocker(&controller, 1.0f);
    Frames(50, 0.018f);  // 0.9 s
    EXPECT_TRUE(Shown());
    Frames(10, 0.018f);
    EXPECT_FALSE(Shown());
    engine::Time::timeScale = scale;
}

TEST_F(SplashScreenTest, ADelayedReleaseAfterTheBlockerWasReleasedChangesNothing) {
    splash->Open(&controller);
    splash->AddBlocker(&tutorial);
    splash->RemoveBlocker(&tutorial);
    splash->RemoveBlocker(&tutorial, 0.5f);  // no longer held: no routine
    splash->AddBlocker(&tutorial);
    Frames(60);
    EXPECT_TRUE(Shown()) << "the tutorial's second hold outlives the ignored delayed release";

    // This time the controller is still held, so the delay does start; the immediate release then
    // overtakes it.
    splash->RemoveBlocker(&controller, 0.5f);
    splash->RemoveBlocker(&controller);
    Frames(60);
    EXPECT_TRUE(Shown()) << "the delayed release finds the controller gone and does nothing more";
    splash->RemoveBlocker(&tutorial);
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(SplashScreenTest, RemovingAnObjectItDoesNotHoldDoesNothingEvenWithADelay) {
    splash->Open(&controller);
    splash->RemoveBlocker(&tutorial, 0.2f);
    splash->RemoveBlocker(&tutorial);
    Frames(30);
    EXPECT_TRUE(Shown());
}

TEST_F(SplashScreenTest, CloseDropsEveryBlocker) {
    splash->Open(&controller);
    splash->AddBlocker(&tutorial);
    splash->Close();
    EXPECT_FALSE(Shown());
    // Opening with null registers no holder, so the splash survives the next late-frame check only
    // if an old hold was left behind.
    splash->Open(nullptr);
    Frame();
    EXPECT_FALSE(Shown()) << "reopened with no blocker, the earlier holds are gone";
}

}  // namespace
