// The pushable button and the two toggles, through real taps.
#include "game/ui/controls/PushableButton.h"
#include "game/ui/controls/PushableToggle.h"
#include "game/ui/controls/SimpleButton.h"
#include "game/ui/controls/TweenedToggle.h"
#include "tests/game/ui/controls/ControlsTestScene.h"

namespace controls_test {
namespace {

using Heard = std::vector<std::string>;
constexpr Vector2 kAt{200, 300};

// Records the order of its hooks against Clicked.
template <class Base>
class Hooked : public Base {
public:
    // Must be set before the first touch, because the hooks write through it without a null check.
    Heard* heard = nullptr;

protected:
    void OnClick() override {
        heard->push_back("OnClick");
        // Calls on to the base class, so a hooked button keeps whatever its own hook does.
        Base::OnClick();
    }
};

class PushableHooked : public Hooked<PushableButton> {
protected:
    void OnDown() override { heard->push_back("OnDown"); }
    void OnUp() override { heard->push_back("OnUp"); }
};

class TogglesTest : public ControlsTest {
protected:
    engine::GameObject* MakeObject(const std::string& name) { return engine::GameObject::Create(name); }
};

TEST_F(TogglesTest, APushableButtonSinksWhilePressedAndCallsItsHookBeforeClicked) {
    auto* button = MakeControl<PushableHooked>("Pushable", kAt);
    button->heard = &heard;
    button->Clicked.AddListener([this] { heard.push_back("Clicked"); });
    auto* move = MakeBox("Move", T(button), {50, 50}, {100, 100});
    auto* image = MakeBox("Image", T(button), {50, 50}, {100, 100});
    auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
    button->moveRoot = move;
    button->imageRoot = image;
    button->shadow = shadow;
    // Both roots are expected to move by exactly this offset while the button is down, and to
    // return to zero on release.
    button->moveOffset = {0.0f, -8.0f};

    script.Next().TouchBegan(0, kAt);
    Frame();
    // The move root is read at its upper right corner and the image root at its lower left; each
    // must show the whole offset of (0, -8).
    EXPECT_EQ(move->offsetMax(), Vector2(0.0f, -8.0f));
    EXPECT_EQ(image->offsetMin(), Vector2(0.0f, -8.0f));
    EXPECT_FALSE(shadow->enabled());

    script.Next().TouchEnded(0, kAt);
    Frame();
    EXPECT_EQ(move->offsetMax(), Vector2::zero());
    EXPECT_EQ(image->offsetMin(), Vector2::zero());
    EXPECT_TRUE(shadow->enabled());
    // A lifted finger also leaves the button: the rest look and OnUp once more.
    EXPECT_EQ(heard, (Heard{"OnDown", "OnUp", "OnClick", "Clicked", "OnUp"}));
}

TEST_F(TogglesTest, ASimpleButtonCallsItsHookBeforeClicked) {
    auto* button = MakeControl<Hooked<SimpleButton>>("Simple", kAt);
    button->heard = &heard;
    button->Clicked.AddListener([this] { heard.push_back("Clicked"); });
    Tap(kAt);
    // TweenedButton does it the other way round, Clicked before the hook, so code moved between
    // the two classes can't count on one order.
    EXPECT_EQ(heard, (Heard{"OnClick", "Clicked"}));
}

TEST_F(TogglesTest, ATweenedToggleShowsItsDataStateAtCreationAndFlipsAfterClicked) {
    engine::GameObject* on = MakeObject("On");
    engine::GameObject* off = MakeObject("Off");
    auto* go = MakeImage("Toggle", T(canvas), kAt, {100, 100})->gameObject();
    // The toggle applies its data state on activation, so the two objects and the flag must be set
    // while it is still inactive. The listeners are added before it as well, or the check for a
    // silent start would prove nothing.
    go->SetActive(false);
    auto* toggle = go->AddComponent<TweenedToggle>();
    toggle->activeObject = on;
    toggle->disabledObject = off;
    toggle->active = true;
    toggle->ValueChanged.Subscribe([this](bool v) { heard.push_back(v ? "value:on" : "value:off"); });
    toggle->Clicked.AddListener([this] { heard.push_back("Clicked"); });
    go->SetActive(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(heard.empty()) << "the creation applies its state silently";

    Tap(kAt);
    // Here ValueChanged follows Clicked. PushableToggle raises the two in the opposite order, as
    // its own test shows.
    EXPECT_EQ(heard, (Heard{"Clicked", "value:off"}));
    EXPECT_FALSE(toggle->active);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    // This sets the state of the toggle, not the activation of its game object. The second
    // argument makes the change silent: the objects swap, but the list stays at 2 entries.
    toggle->SetActive(true, true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_EQ(heard.size(), 2u) << "a silent change raises nothing";
}

TEST_F(TogglesTest, ANonInteractableToggleKeepsItsState) {
    // A new toggle is off, so a tap that got through would turn it on and fail the check.
    auto* toggle = MakeControl<TweenedToggle>("Toggle", kAt);
    toggle->SetInteractable(false);
    Tap(kAt);
    EXPECT_FALSE(toggle->active);

    // Placed 400 pixels from the first toggle, so that each tap reaches just the one it is meant
    // for.
    auto* pushable = MakeControl<PushableToggle>("Pushable", {600, 300});
    pushable->SetInteractable(false);
    Tap({600, 300});
    EXPECT_FALSE(pushable->active);
}

TEST_F(TogglesTest, APushableToggleSwapsItsSpriteAndRaisesValueChangedBeforeClicked) {
    engine::Texture onSprite{8, 8}, offSprite{8, 8};
    auto* toggle = MakeControl<PushableToggle>("Pushable", kAt);
    toggle->image = toggle->GetComponent<engine::Image>();
    toggle->activeSprite = &onSprite;
    toggle->disabledSprite = &offSprite;
    EXPECT_EQ(toggle->image->sprite(), nullptr) << "creation applies nothing by itself";
    toggle->ValueChanged.Subscribe([this](bool v) { heard.push_back(v ? "value:on" : "value:off"); });
    toggle->Clicked.AddListener([this] { heard.push_back("Clicked"); });

    // The state is off already, yet the call still puts the sprite on. This is how to show the
    // starting state without raising an event, since creation leaves the image alone.
    toggle->SetActive(false, true);
    EXPECT_EQ(toggle->image->sprite(), &offSprite);
    Tap(kAt);
    EXPECT_EQ(toggle->image->sprite(), &onSprite);
    // One entry of each: the silent call before the tap left no trace, and the tap from off to on
    // reports the new value ahead of Clicked.
    EXPECT_EQ(heard, (Heard{"value:on", "Clicked"}));
}

}  // namespace
}  // namespace controls_test
