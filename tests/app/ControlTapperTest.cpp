// The tapper: taps reach controls only through the event system and the road map's bent
// raycast, and a tap that reaches nothing, or another control, fails naming the control.
#include "app/ControlTapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "tests/game/progression/roadmap/RoadMapTestScene.h"

namespace {

// Counts the clicks it hears.
class TapTarget : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    // Handling the click here makes the object a control in the tapper's eyes; a plain Box has no
    // such handler.
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
    int clicks = 0;
    static void Reflect(engine::TypeBuilder<TapTarget>& t) { t.Base<engine::UIBehaviour>(); }
};

}  // namespace

REFLECT_TYPE(TapTarget);

namespace {

using engine::GameObject;
using engine::Vector2;

// Adds an event system, a scaled canvas and a tapper to the road-map scene. Interface tests place
// controls and play one frame before tapping, so that the canvas has its size; road-map tests call
// Road first.
class ControlTapperTest : public roadmap_test::RoadMapTest {
protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // A canvas drawn at twice its 540 x 960 layout, as on a phone.
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Both axes give the same ratio, 1080 / 540 = 1920 / 960 = 2, so the scale does not depend
        // on which axis the scaler matches.
        scaler->SetReferenceResolution({540, 960});
        go->AddComponent<engine::GraphicRaycaster>();
        canvas = go->transform();
    }

    // A w x h image at (x, y) from the canvas's bottom-left, in layout units.
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetParent(parent ? parent : canvas, false);
        // With both anchors at the parent's bottom-left and the pivot in the middle, `at` is the
        // centre of the box, not its corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        // The image gives the raycaster a surface to hit, which is why a box without a handler can
        // still block a tap.
        go->AddComponent<engine::Image>();
        return go;
    }
    TapTarget* Control(const std::string& name, Vector2 at, Vector2 size) {
        return Box(name, at, size)->AddComponent<TapTarget>();
    }
    void Road(int buttons) {
        Build(buttons);
        levels = MakeSet(buttons, buttons - 1);
        controller->Init(levels);
        controls->FocusTo(ButtonZ(0), true);
        // Subscribing last keeps anything raised during the set-up out of `chosen`, so a test can
        // expect exactly the levels its own tap selects.
        controller->LevelSelected.Subscribe([this](LevelData* level) { chosen.push_back(level); });
    }
    // Taps `name` and plays frames until the tap has settled.
    ControlTapper::State TapAndSettle(const std::string& name) {
        // A tap refused at once has no touch to wait for, so no frame is played.
        if (!tapper.Tap(name)) return tapper.state();
        // Four frames at most: a tap that never settles comes back as Waiting and fails the
        // caller's comparison instead of hanging the test.
        for (int i = 0; i < 4 && tapper.state() == ControlTapper::State::Waiting; ++i) {
            Frame();
            tapper.AfterFrame();
        }
        return tapper.state();
    }

    engine::Transform* canvas = nullptr;
    ControlTapper tapper;
    LevelsData* levels = nullptr;
    std::vector<LevelData*> chosen;
};

TEST_F(ControlTapperTest, TapsAnInterfaceControlAtItsCentreOnAScaledCanvas) {
    TapTarget* left = Control("Left", {100, 100}, {120, 60});
    TapTarget* right = Control("Right", {400, 100}, {120, 60});
    Frame();  // the scaler sizes the canvas
    EXPECT_EQ(TapAndSettle("Right"), ControlTapper::State::Hit) << tapper.message();
    EXPECT_EQ(right->clicks, 1);
    EXPECT_EQ(left->clicks, 0);
    // The layout centre (400, 100) times the canvas scale of 2 is the pixel (800, 200).
    EXPECT_NEAR(tapper.lastPosition().x, 800.0f, 0.5f);
    EXPECT_NEAR(tapper.lastPosition().y, 200.0f, 0.5f);
    EXPECT_EQ(tapper.message(), "tapped Right");
}

TEST_F(ControlTapperTest, TheClickOfAControlsChildCountsForTheHandlerAboveIt) {
    TapTarget* button = Control("Button", {270, 480}, {200, 100});
    // The label's position counts from the button's bottom-left, so (100, 50) in a 200 x 100
    // button is its middle. The label has no handler, and the click rises to the button.
    Box("Label", {100, 50}, {80, 40}, button->transform());
    Frame();
    EXPECT_EQ(TapAndSettle("Label"), ControlTapper::State::Hit) << tapper.message();
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(ControlTapperTest, ATapOnACoveredControlFailsNamingItAndWhatGotTheClick) {
    TapTarget* under = Control("PlayButton", {270, 480}, {200, 100});
    // It shares the button's centre and is larger both ways, so the button's centre is certain to
    // be covered.
    Control("Popup", {270, 480}, {400, 400});  // drawn later: on top
    Frame();
    EXPECT_EQ(TapAndSettle("PlayButton"), ControlTapper::State::Failed);
    EXPECT_EQ(under->clicks, 0);
    EXPECT_NE(tapper.message().find("'PlayButton'"), std::string::npos) << tapper.message();
    EXPECT_NE(tapper.message().find("hit 'Popup' instead"), std::string::npos) << tapper.message();
}

TEST_F(ControlTapperTest, ATapThatReachesNoHandlerFailsAsHittingNoControl) {
    TapTarget* under = Control("PlayButton", {270, 480}, {200, 100});
    // It fills the whole 540 x 960 layout. Unlike the popup it has no handler, so the message has
    // no other control to name.
    Box("Shade", {270, 480}, {540, 960});  // catches the touch, answers no clicks
    Frame();
    EXPECT_EQ(TapAndSettle("PlayButton"), ControlTapper::State::Failed);
    EXPECT_EQ(under->clicks, 0);
    EXPECT_NE(tapper.message().find("the tap on 'PlayButton'"), std::string::npos) << tapper.message();
    EXPECT_NE(tapper.message().find("hit no control"), std::string::npos) << tapper.message();
}

// A control no tap can reach: whether it is active, where its centre lies, and words the failure
// message must contain.
struct Unreachable {
    const char* label;
    bool active;
    Vector2 at;
    const char* says;
};

class UnreachableControl : public ControlTapperTest, public testing::WithParamInterface<Unreachable> {};

TEST_P(UnreachableControl, FailsAtOnceNamingTheControl) {
    const Unreachable& c = GetParam();
    TapTarget* target = Control("Target", c.at, {100, 100});
    target->gameObject()->SetActive(c.active);
    Frame();
    // The refusal must come from Tap itself, before another frame is played.
    EXPECT_FALSE(tapper.Tap("Target"));
    EXPECT_EQ(tapper.state(), ControlTapper::State::Failed);
    EXPECT_NE(tapper.message().find("'Target'"), std::string::npos) << tapper.message();
    EXPECT_NE(tapper.message().find(c.says), std::string::npos) << tapper.message();
    // Frames are played after the refusal because a touch made by mistake would only show as a
    // click later.
    Frames(3);
    EXPECT_EQ(target->clicks, 0) << "no touch was made";
}

// A name has to single out one active object. With two the tap is refused, and switching one twin
// off makes the same name usable again.
TEST_F(ControlTapperTest, ANameTwoActiveControlsShareIsNoTarget) {
    TapTarget* a = Control("Twin", {100, 100}, {100, 100});
    TapTarget* b = Control("Twin", {400, 100}, {100, 100});
    Frame();
    EXPECT_FALSE(tapper.Tap("Twin"));
    EXPECT_NE(tapper.message().find("cannot tap 'Twin': 2 active objects have that name"), std::string::npos)
        << tapper.message();
    b->gameObject()->SetActive(false);
    EXPECT_EQ(TapAndSettle("Twin"), ControlTapper::State::Hit) << "an inactive namesake does not count";
    // One click in all: the refused first tap added none.
    EXPECT_EQ(a->clicks, 1);
}

// The off-screen control is 100 wide around x = 900, so it spans 850 to 950 in a layout only 540
// wide. The label becomes the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, UnreachableControl,
                         testing::Values(Unreachable{"Inactive", false, {270, 480}, "no active control"},
                                         Unreachable{"OffScreen", true, {900, 480}, "off the screen"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ControlTapperTest, TapsARoadMapButtonWhereTheBentCameraDrawsIt) {
    Road(6);
    // A bent view draws the button away from its straight projection, so the tap lands only if the
    // tapper's position and the raycast follow the same bend.
    engine::WorldBend bend;
    bend.enabled = true;
    bend.curvature = {0.004f, -0.012f};
    bend.flatDistance = 5.0f;
    camera->SetBend(bend);
    EXPECT_EQ(TapAndSettle("Button3"), ControlTapper::State::Hit) << tapper.message();
    ASSERT_EQ(chosen.size(), 1u);
    // Buttons count from 0, so Button3 selects the fourth level.
    EXPECT_EQ(chosen[0], &levels->data[3]);
}

TEST_F(ControlTapperTest, ARoadMapTapUnderTheInterfaceFailsAndClicksNoButton) {
    Road(4);
    // The menu covers the map but answers no clicks; the touch must stop there and not fall
    // through to the button behind it.
    Box("Menu", {270, 480}, {540, 960});
    Frame();
    EXPECT_EQ(TapAndSettle("Button1"), ControlTapper::State::Failed);
    EXPECT_TRUE(chosen.empty());
    EXPECT_NE(tapper.message().find("'Button1'"), std::string::npos) << tapper.message();
    EXPECT_NE(tapper.message().find("hit no control"), std::string::npos) << tapper.message();
}

TEST_F(ControlTapperTest, ARoadMapButtonWithoutTheRoadMapCameraCannotBePlaced) {
    // Road is not called here, and the object is not on the canvas, so its world position cannot
    // be turned into a screen point.
    GameObject::Create("Loose")->transform()->SetPosition({0, 0, 10});
    EXPECT_FALSE(tapper.Tap("Loose"));
    EXPECT_NE(tapper.message().find("no road-map camera"), std::string::npos) << tapper.message();
}

}  // namespace
