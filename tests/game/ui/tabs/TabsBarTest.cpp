// TabsBar with its tab buttons and badges: the windows decide what shows, the buttons follow.
#include "game/ui/tabs/TabsBar.h"

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Vector2;
using Log = std::vector<std::string>;

// A window that counts notifications for its tab's badge and tells what it was asked.
class CountingWindow : public UIWindow, public INotificationEventProvider {
public:
    // Raised by the tests with an explicit number. It is independent of count, which is read only
    // when tracking starts.
    engine::Event<int> countChanged;
    int count = 0;
    std::string name;
    Log* log = nullptr;

    engine::Event<int>& NotificationsCountChanged() override { return countChanged; }
    // The returned count is the first number the badge shows. Logging the start and the end of
    // tracking lets the tests check their order.
    int InitNotificator() override {
        log->push_back(name + ".init");
        return count;
    }
    void DisposeNotificator() override { log->push_back(name + ".dispose"); }
};

class TabsBarTest : public ui_test::UiTest {
protected:
    static constexpr int kTabs = 3;

    // Windows and bar are created inactive: no window counts as open, and the bar's first enable
    // happens in the test, after its tabs are filled in. Button and window share an index, and
    // that index is also the number in the log entries.
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas();
        for (int i = 0; i < kTabs; ++i) {
            auto* button = MakeImage("Tab" + std::to_string(i), T(canvas), Centre(i), {100, 100})
                               ->gameObject()
                               ->AddComponent<TabButton>();
            button->layoutElement = button->gameObject()->AddComponent<engine::LayoutElement>();
            button->normalWidth = 100.0f;
            button->selectedWidth = 200.0f;
            // Logged for a deselection as well as a selection, so one switch of tabs gives three
            // entries.
            button->SelectedAndActive.Subscribe([this, i](TabButton*) { log.push_back("animate" + std::to_string(i)); });
            auto* go = engine::GameObject::Create("Window" + std::to_string(i));
            go->SetActive(false);
            // The last tab alone has a window that provides notifications, so enabling the bar
            // logs "roster.init" once and nothing for the other two.
            UIWindow* window = i == 2 ? MakeCounting(go, "roster") : go->AddComponent<UIWindow>();
            window->Opened.Subscribe([this, i](UIWindow*) { log.push_back("open" + std::to_string(i)); });
            buttons.push_back(button);
            windows.push_back(window);
        }
        barObject = engine::GameObject::Create("Bar");
        barObject->SetActive(false);
        bar = barObject->AddComponent<TabsBar>();
        for (int i = 0; i < kTabs; ++i) bar->tabs.push_back({buttons[i], windows[i]});
    }
    CountingWindow* MakeCounting(engine::GameObject* go, const std::string& name) {
        auto* window = go->AddComponent<CountingWindow>();
        window->name = name;
        window->log = &log;
        window->count = 4;
        return window;
    }
    // Tabs 0, 1 and 2 are centred at x = 150, 350 and 550. Being 100 wide, they leave gaps of 100,
    // so a tap hits one button at most.
    static Vector2 Centre(int tab) { return {150.0f + 200.0f * static_cast<float>(tab), 60.0f}; }
    void Tap(int tab) {
        script.Next().Tap(Centre(tab));
        Frames(2);
    }
    std::vector<bool> OpenWindows() const {
        std::vector<bool> open;
        for (UIWindow* w : windows) open.push_back(w->IsOpened());
        return open;
    }
    // A badge with a label, on the tab's button.
    UINotificationNumber* MakeBadge(TabButton* button) {
        auto* go = engine::GameObject::Create("Badge");
        go->transform()->SetParent(button->transform(), false);
        auto* badge = go->AddComponent<UINotificationNumber>();
        badge->text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        // The badge has to be on the button before a provider is set or the bar is enabled, as the
        // tests expect the provider's first count on it.
        button->notification = badge;
        return badge;
    }

    engine::Canvas* canvas = nullptr;
    std::vector<TabButton*> buttons;
    std::vector<UIWindow*> windows;
    engine::GameObject* barObject = nullptr;
    TabsBar* bar = nullptr;
    engine::ScriptedInput script;
    // Windows and buttons write to this one list, which makes their order relative to each other
    // testable. It hides the base fixture's member of the same name.
    Log log;
};

TEST_F(TabsBarTest, TheFirstEnableMakesTheFirstTabCurrentAndOnlyClosesOpenTabWindows) {
    // Window 1 is open before the bar has ever been enabled. The bar must close it while making
    // tab 0 current, without opening window 0 in its place. The log is cleared to drop the "open1"
    // entry of this call.
    windows[1]->Open();
    log.clear();
    barObject->SetActive(true);

    EXPECT_EQ(bar->CurrentTabButton(), buttons[0]);
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (Log{"roster.init"})) << "no window opened; the roster's badge began counting";
}

TEST_F(TabsBarTest, TheDefaultOpensTheFirstTabAndAnimatesEveryButton) {
    barObject->SetActive(true);
    log.clear();
    bar->SetDafault();

    EXPECT_EQ(OpenWindows(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log, (Log{"open0", "animate0", "animate1", "animate2"})) << "a deselection animates too";
    // Forty frames are enough for the width animation to end; the selected button reaches 200 and
    // a deselected one stays at 100.
    Frames(40);
    EXPECT_NEAR(buttons[0]->layoutElement->preferredWidth(), 200.0f, 1e-3f);
    EXPECT_NEAR(buttons[1]->layoutElement->preferredWidth(), 100.0f, 1e-3f);
}

TEST_F(TabsBarTest, TappingATabSwitchesTheWindowsAndTappingItAgainDoesNothing) {
    barObject->SetActive(true);
    bar->SetDafault();
    log.clear();

    Tap(1);
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(bar->CurrentTabButton(), buttons[1]);
    EXPECT_EQ(log, (Log{"open1", "animate0", "animate1", "animate2"}));

    log.clear();
    Tap(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabsBarTest, AWindowOpenedFromElsewhereSelectsItsTabAndClosesTheOthers) {
    barObject->SetActive(true);
    bar->SetDafault();

    // Opened directly and not through a button, so the bar can learn of it only from the window.
    // It must then catch up with both the selection and the other windows.
    windows[2]->Open();  // navigation to the roster

    EXPECT_EQ(bar->CurrentTabButton(), buttons[2]);
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{false, false, true}));
}

TEST_F(TabsBarTest, TheDefaultOnTheCurrentFirstTabOpensItAgainAndClosesTheOthers) {
    barObject->SetActive(true);
    bar->SetDafault();
    // Activating the object bypasses Open, so the bar is not told and still holds tab 0 as
    // current. The default must therefore not stop early because its tab is already selected; it
    // has to go through all windows again to close this one.
    windows[1]->gameObject()->SetActive(true);  // shown behind the bar's back
    log.clear();

    bar->SetDafault();

    EXPECT_EQ(log.front(), "open0");
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabsBarTest, ADisabledBarHearsNoTabsAndCloseTabsClosesThemAll) {
    barObject->SetActive(true);
    bar->SetDafault();
    barObject->SetActive(false);
    // The buttons sit under the canvas and not under the bar, so this one is still active and can
    // be tapped. Nothing switches because the disabled bar no longer listens, and tab 0 is still
    // the current one when the bar returns.
    Tap(1);
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{true, false, false}));

    barObject->SetActive(true);  // selects the current tab again
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{true, false, false}));
    bar->CloseTabs();
    EXPECT_EQ(OpenWindows(), (std::vector<bool>{false, false, false}));
}

TEST_F(TabsBarTest, TheSelectionAnimatesOnGameTimeFromTheCurrentLook) {
    TabButton* button = buttons[0];
    auto* iconGo = MakeImage("Icon", T(button), {50, 50}, {20, 20});
    button->icon = iconGo;
    button->iconNormalPos = {0.0f, 0.0f};
    button->iconSelectedPos = {0.0f, 10.0f};
    button->selectedIconColor = engine::Color::red();
    auto* onSelect = engine::GameObject::Create("OnSelect");
    auto* onDeselect = engine::GameObject::Create("OnDeselect");
    button->visibleOnSelect = {onSelect};
    button->visibleOnDeselect = {onDeselect};
    // An immediate change gives a known start: width 100, and the icon at its normal place and
    // colour.
    button->SetSelected(false, true);
    EXPECT_FALSE(onSelect->activeSelf());
    EXPECT_TRUE(onDeselect->activeSelf()) << "the immediate look leaves visibleOnDeselect alone";
    EXPECT_FLOAT_EQ(button->layoutElement->preferredWidth(), 100.0f);

    // With game time stopped, the objects to show and hide switch at once, while the width stays
    // at 100 however many frames run.
    engine::Time::timeScale = 0.0f;
    button->SetSelected(true, false);
    EXPECT_TRUE(onSelect->activeSelf());
    EXPECT_FALSE(onDeselect->activeSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(button->layoutElement->preferredWidth(), 100.0f) << "paused: the animation stands";

    engine::Time::timeScale = 1.0f;
    // Ten frames must land strictly between the two widths, which shows a gradual change. Thirty
    // more bring it to its end.
    Frames(10);
    const float midway = button->layoutElement->preferredWidth();
    EXPECT_GT(midway, 100.0f);
    EXPECT_LT(midway, 200.0f);
    Frames(30);
    EXPECT_NEAR(button->layoutElement->preferredWidth(), 200.0f, 1e-3f);
    EXPECT_NEAR(iconGo->rectTransform()->anchoredPosition().y, 10.0f, 1e-3f);
    // Green is the channel to look at: it falls from 1 in white to 0 in red, while red is 1 in
    // both colours.
    EXPECT_NEAR(iconGo->color().g, 0.0f, 1e-3f);

    button->SetSelected(false, true);  // stops nothing left running, and sets every part
    EXPECT_FLOAT_EQ(button->layoutElement->preferredWidth(), 100.0f);
    EXPECT_EQ(iconGo->rectTransform()->anchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(iconGo->color(), engine::Color::white());
}

// For a hidden badge the label is the text set beforehand, since the counter leaves it as it was.
struct BadgeCase {
    int count;
    bool shown;
    std::string label;
};

class BadgeTest : public TabsBarTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, ShowsAMarkForOneAndTheCountForMore) {
    UINotificationNumber* badge = MakeBadge(buttons[0]);
    badge->text->SetText("old");
    badge->UpdateCounter(GetParam().count);
    EXPECT_EQ(badge->gameObject()->activeSelf(), GetParam().shown);
    EXPECT_EQ(badge->text->text(), GetParam().label);
}

// A count of 1 gives "!", and 7 or 12 is written out. Zero and negative counts hide the badge and
// keep "old".
INSTANTIATE_TEST_SUITE_P(Table, BadgeTest,
                         ::testing::Values(BadgeCase{1, true, "!"}, BadgeCase{7, true, "7"}, BadgeCase{12, true, "12"},
                                           BadgeCase{0, false, "old"}, BadgeCase{-3, false, "old"}),
                         [](const auto& info) { return testing_support::CaseName(info.index, info.param.count); });

TEST_F(TabsBarTest, TheBarGivesTheCountingWindowToItsButtonsBadge) {
    UINotificationNumber* badge = MakeBadge(buttons[2]);
    barObject->SetActive(true);
    // The window is held as a UIWindow, which is unrelated to the provider interface, so a dynamic
    // cast is needed to get from one to the other. It gives null for the two plain windows.
    EXPECT_EQ(buttons[2]->NotificationProvider(), dynamic_cast<INotificationEventProvider*>(windows[2]));
    EXPECT_EQ(badge->text->text(), "4");

    static_cast<CountingWindow*>(windows[2])->countChanged.Raise(1);
    EXPECT_EQ(badge->text->text(), "!");
    static_cast<CountingWindow*>(windows[2])->countChanged.Raise(0);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
}

TEST_F(TabsBarTest, AReplacedProviderStopsTrackingBeforeTheNewOneStarts) {
    UINotificationNumber* badge = MakeBadge(buttons[0]);
    auto* first = MakeCounting(engine::GameObject::Create("First"), "first");
    auto* second = MakeCounting(engine::GameObject::Create("Second"), "second");
    second->count = 2;
    // The bar stays inactive here, so the button has no provider from it and the log starts with
    // this one. Disposing the first before starting the second keeps two sources from writing to
    // one badge.
    buttons[0]->SetNotificationProvider(first);
    buttons[0]->SetNotificationProvider(second);
    EXPECT_EQ(log, (Log{"first.init", "first.dispose", "second.init"}));
    EXPECT_EQ(badge->text->text(), "2");

    first->countChanged.Raise(9);
    EXPECT_EQ(badge->text->text(), "2") << "the old provider no longer reaches the badge";
    second->countChanged.Raise(3);
    EXPECT_EQ(badge->text->text(), "3");

    // Null is a valid provider: tracking of the old one ends and the badge is hidden, so no stale
    // "3" stays on show.
    buttons[0]->SetNotificationProvider(nullptr);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_EQ(log.back(), "second.dispose");
}

TEST_F(TabsBarTest, AButtonTracksItsProviderWhileEnabled) {
    UINotificationNumber* badge = MakeBadge(buttons[0]);
    auto* provider = MakeCounting(engine::GameObject::Create("Provider"), "p");
    buttons[0]->SetNotificationProvider(provider);
    log.clear();

    buttons[0]->gameObject()->SetActive(false);
    // Changed without raising the event, so the badge can show 6 only if enabling asks the
    // provider for its count again.
    provider->count = 6;
    buttons[0]->gameObject()->SetActive(true);

    EXPECT_EQ(log, (Log{"p.dispose", "p.init"}));
    EXPECT_EQ(badge->text->text(), "6");
}

}  // namespace
