/*
 * Checks toggles alone and in groups by tapping them through an event system and reading their
 * state, their check mark's alpha and their notifications. A toggle starts switched on, and
 * joining a group in that state switches off the member that was on before. Unless the group
 * allows switching off, a tap on its active toggle changes nothing.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = MakeEventSystem();
        canvas = MakeCanvas();
    }

    // Toggles are 40 wide and the tests place them 100 apart, so a tap at one centre cannot hit
    // another.
    Toggle* MakeToggle(float x, ToggleGroup* group = nullptr) {
        Image* box = MakeImage("Toggle", T(canvas), {x, 300}, {40, 40});
        Image* check = MakeImage("Check", box->rectTransform(), {20, 20}, {20, 20});
        auto* toggle = box->gameObject()->AddComponent<Toggle>();
        toggle->SetGraphic(check);
        // Joined last, while the toggle is already on, so the newest member becomes the group's
        // active one.
        if (group) toggle->SetGroup(group);
        return toggle;
    }

    // A click takes both a press and a release; the same position and pointer id keep them one
    // gesture.
    void Tap(float x) {
        events->ProcessPointer(0, PointerPhase::Began, {x, 300});
        events->ProcessPointer(0, PointerPhase::Ended, {x, 300});
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckMarkFollows) {
    Toggle* toggle = MakeToggle(100);
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(toggle->graphic()->rendererAlpha(), 1.0f);

    Tap(100);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(toggle->graphic()->rendererAlpha(), 0.0f);
    Tap(100);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // Changes the state silently: the list stays at the two entries made by the taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(100, group);
    Toggle* b = MakeToggle(200, group);
    Toggle* c = MakeToggle(300, group);
    // Each joined switched on; the last one to join kept it.
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(c->isOn());

    std::vector<std::string> log;
    a->onValueChanged.Subscribe([&](bool on) { log.push_back(std::string("a") + (on ? "+" : "-")); });
    c->onValueChanged.Subscribe([&](bool on) { log.push_back(std::string("c") + (on ? "+" : "-")); });
    Tap(100);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(c->isOn());
    // The old toggle reports off before the new one reports on, so a listener does not hear of two
    // being on at once.
    EXPECT_EQ(log, (std::vector<std::string>{"c-", "a+"}));

    Tap(100);  // the one that is on cannot be switched off
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(group->ActiveToggle(), a);
}

TEST_F(ToggleTest, AGroupAllowingSwitchOffCanHaveNoneOn) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(true);
    Toggle* a = MakeToggle(100, group);
    Toggle* b = MakeToggle(200, group);
    // Joining last left b on and a off, so this tap switches off the only active toggle and the
    // group ends up with none.
    Tap(200);
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    Tap(100);
    EXPECT_TRUE(a->isOn());
}

TEST_F(ToggleTest, AGroupWithNoneOnTurnsTheFirstOnAtStart) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    // Switching off is allowed just long enough to empty the group. Forbidding it again does not
    // turn a toggle on by itself; that waits until the group starts in the next Frame, which picks
    // the first to join.
    group->SetAllowSwitchOff(true);
    Toggle* a = MakeToggle(100, group);
    Toggle* b = MakeToggle(200, group);
    group->SetAllTogglesOff();
    group->SetAllowSwitchOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    Frame();  // the group starts
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

}  // namespace
}  // namespace ui_test
