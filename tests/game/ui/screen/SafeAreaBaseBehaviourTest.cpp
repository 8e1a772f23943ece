/*
 * A behaviour derived from the safe area base is added to an object, its size is changed twice,
 * and its Refresh calls are counted. The counting subclass also keeps the area it read at the last
 * refresh. The safe area is static screen state, so the fixture resets it after a test.
 */
#include "game/ui/screen/SafeAreaBaseBehaviour.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class CountingSafeArea : public SafeAreaBaseBehaviour {
public:
    int refreshes = 0;
    engine::Rect seen;

protected:
    void Refresh() override {
        ++refreshes;
        seen = GetSafeArea();
    }

public:
    static void Reflect(engine::TypeBuilder<CountingSafeArea>& t) { t.Base<SafeAreaBaseBehaviour>(); }
};

class SafeAreaBaseBehaviourTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        engine::Screen::ResetSafeArea();
        TestWorld::TearDown();
    }
};

TEST_F(SafeAreaBaseBehaviourTest, RefreshesWhenCreatedAndOneFrameAfterTheLastResize) {
    engine::Screen::SetSafeArea(engine::Rect(0, 40, 540, 880));
    auto* area = engine::GameObject::Create("Panel")->AddComponent<CountingSafeArea>();
    EXPECT_EQ(area->refreshes, 1);
    EXPECT_EQ(area->seen, engine::Rect(0, 40, 540, 880));
    ASSERT_NE(area->rect(), nullptr);

    // Both changes fall in the same frame, so the count must stay at 1 until frames run.
    area->rect()->SetSizeDelta({100, 100});
    area->rect()->SetSizeDelta({120, 100});
    EXPECT_EQ(area->refreshes, 1);
    Frames(2);
    EXPECT_EQ(area->refreshes, 2);  // the two changes gave one refresh
}

}  // namespace
