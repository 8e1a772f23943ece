/*
 * Checks that a started blink switches the renderers of an object and its children off and on
 * together, about every 0.06 s, and leaves them visible at the end. The fixture puts one renderer
 * on an active parent and one on an inactive child, so a blink that misses either shows up as a
 * mismatch. Each test starts the effect, steps frames at 60 Hz and reads the renderers' enabled
 * flags, since the effect advances only as frames run.
 */
#include "game/world/objects/Blinker.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class BlinkerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife = engine::GameObject::Create("Knife");
        body = knife->AddComponent<engine::MeshRenderer>();
        auto* handle = engine::GameObject::Create("Handle");
        handle->transform()->SetParent(knife->transform());
        handleRenderer = handle->AddComponent<engine::MeshRenderer>();
        handle->SetActive(false);  // inactive renderers blink too
        blinker = knife->AddComponent<Blinker>();
    }
    bool AllOn() const { return body->enabled() && handleRenderer->enabled(); }

    engine::GameObject* knife = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* handleRenderer = nullptr;
    Blinker* blinker = nullptr;
};

TEST_F(BlinkerTest, BlinksEverySixtyMillisecondsThenEndsVisible) {
    blinker->PlayEffect(4.0f);
    int flips = 0;
    bool last = true;
    // 250 frames cover the 4 s blink and 10 more to let it finish. At about 5 frames a flip, 240 /
    // 5 gives 48 flips, inside the bounds below.
    for (int frame = 0; frame < 60 * 4 + 10; ++frame) {
        Frame();
        EXPECT_EQ(body->enabled(), handleRenderer->enabled());
        if (body->enabled() != last) ++flips;
        last = body->enabled();
    }
    // A flip every BLINK_TIME plus the frame that restarts the timer: about every 5 frames at 60 Hz.
    EXPECT_GE(flips, 40);
    EXPECT_LE(flips, 70);
    EXPECT_TRUE(AllOn());
    EXPECT_FALSE(blinker->IsPlaying());
}

TEST_F(BlinkerTest, FirstFlipHidesAndComesAfterTheBlinkTime) {
    blinker->PlayEffect(1.0f);
    int hiddenAt = -1;
    // Counts from 1 so that hiddenAt is the number of frames run. If nothing hides it stays -1 and
    // fails the lower bound; 0.06 s at 60 Hz is 3.6 frames, hence at least 4.
    for (int frame = 1; frame <= 10 && hiddenAt < 0; ++frame) {
        Frame();
        if (!body->enabled()) hiddenAt = frame;
    }
    EXPECT_GE(hiddenAt, 4);  // 0.06 s of frames at 1/60 s first
    EXPECT_LE(hiddenAt, 6);
}

TEST_F(BlinkerTest, DisablingMidBlinkLeavesEverythingVisible) {
    blinker->PlayEffect(4.0f);
    for (int i = 0; i < 60 && AllOn(); ++i) Frame();
    ASSERT_FALSE(AllOn()) << "it should be hidden at some point";
    blinker->SetEnabled(false);
    // No frame runs in between, so disabling itself must restore the renderers.
    EXPECT_TRUE(AllOn());
    Frames(30);
    EXPECT_TRUE(AllOn()) << "the routine stopped with the component";
}

TEST_F(BlinkerTest, PlayAgainRestartsTheBlink) {
    blinker->PlayEffect(0.5f);
    Frames(25);
    blinker->PlayEffect(0.5f);
    // Frame 45 overall: a first blink left running would have ended at frame 30, while the second
    // lasts from 25 to about 55. The 15 frames after this reach 60, past its end.
    Frames(20);
    EXPECT_TRUE(blinker->IsPlaying()) << "the second blink runs its full length";
    Frames(15);
    EXPECT_FALSE(blinker->IsPlaying());
    EXPECT_TRUE(AllOn());
}

}  // namespace
