/*
 * Drives the selection screen with scripted touches and checks that its two page strips, the
 * storage's current knife and the confirmation promise stay in step. SetUp registers the storage
 * with the services before it builds the window, and leaves the window inactive for Open. A test
 * then picks a current knife, opens the screen, lets the fade run and swipes, taps or scrolls. A
 * page change reaches the current knife and the other strip only in a later frame, so frames must
 * run before the result is read. Page numbers count unlocked knives only and so differ from knife
 * numbers.
 */
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Promise.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/screens/knives/KnifeDataDependencyRoot.h"
#include "game/ui/controls/SimpleButton.h"
#include "game/ui/tweens/UITweenAnimation.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/game/ServicesScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kPortraits{400, 450};  // the portrait strip's middle: 200-wide pages
constexpr Vector2 kModels{400, 200};     // the model strip's middle: pages as wide as the screen
// These points both place the controls and aim the touches. The model strip spans heights 75 to
// 325 and the button 10 to 90, so the two overlap a little, but a tap at 50 lies below the strip.
constexpr Vector2 kPlay{400, 50};

// The selection screen on a 800 x 600 canvas with the engine's event system: five knives of which
// the second is locked, so the pages show knives 0, 2, 3 and 4; touches are scripted.
class CharacterSelectionScreenTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas();
        model = GameObject::Create("KabarModel")->AddComponent<KnifeDataDependencyRoot>();
        // Serves only as a template for the model pages, so it stays inactive itself.
        model->gameObject()->SetActive(false);
        for (int i = 0; i < 5; ++i) {
            auto knife = std::make_unique<KnifeData>();
            knife->SetName("Knife" + std::to_string(i));
            knife->levelData.resize(1);
            knife->SetUnlocked(i != 1);
            if (i != 3) knife->uiPrefab = model->gameObject();  // knife 3 has no display model
            // The storage is given a pointer while the knives vector owns the object. Moving the
            // unique_ptr does not move the knife, so the pointer stays valid.
            storage.knivesData.emplace_back(knife.get());
            knives.push_back(std::move(knife));
        }
        // Woken before the screen is created: no test hands the storage to the screen, which has
        // to get it from the services.
        testing_support::ServicesScene main("Main");
        main.PlainServices({}).Register(&storage);
        main.Wake();

        engine::RectTransform* window = MakeBox("KnifeSelection", T(canvas), {400, 300}, {800, 600});
        auto* group = window->gameObject()->AddComponent<engine::CanvasGroup>();
        screen = window->gameObject()->AddComponent<CharacterSelectionScreen>();
        // Both tweens work on the same canvas group, one raising its alpha and the other lowering
        // it.
        screen->openTween = Fade(window->gameObject(), group, 0.0f, 1.0f);
        screen->closeTween = Fade(window->gameObject(), group, 1.0f, 0.0f);
        screen->characterLayout = MakeStrip("Portraits", window, kPortraits, {800, 200}, 200.0f);
        screen->knivesLayout = MakeStrip("Models", window, kModels, {800, 250}, 0.0f);
        auto* play = MakeImage("Play", window, kPlay, {200, 80})->gameObject()->AddComponent<SimpleButton>();
        screen->playButton = play;

        engine::Image* face = MakeImage("PortraitTemplate", nullptr, {0, 0}, {200, 200});
        screen->characterIconPrefab = face->gameObject()->AddComponent<CharacterSelectIcon>();
        screen->characterIconPrefab->avatar = MakeImage("Avatar", T(face), {0, 0}, {100, 100});
        // The templates have no parent and are inactive, so they are neither shown nor touched;
        // the screen makes its pages from them.
        face->gameObject()->SetActive(false);
        engine::RectTransform* page = MakeBox("ModelTemplate", nullptr, {0, 0}, {800, 250});
        screen->knifeIconPrefab = page->gameObject()->AddComponent<KnifeSelectionIcon>();
        screen->knifeIconPrefab->knifeRoot = MakeBox("KnifeRoot", page, {0, 0}, {10, 10});
        page->gameObject()->SetActive(false);
        // Left inactive so that each test begins with a closed screen.
        window->gameObject()->SetActive(false);
    }
    void TearDown() override {
        // One test installs a handler that captures its local vector by reference. That vector is
        // gone by now, so the handler is removed before anything else is torn down.
        engine::Promises::SetUnhandledRejectionHandler(nullptr);
        UiTest::TearDown();
    }

    PageScrollStrip* MakeStrip(const std::string& name, engine::Transform* parent, Vector2 center, Vector2 size,
                               float pageWidth) {
        engine::Image* view = MakeImage(name, parent, center, size);
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetContent(MakeRect(name + "Content", T(view), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}));
        // Only sideways drags move the pages.
        scroll->SetVertical(false);
        auto* strip = view->gameObject()->AddComponent<PageScrollStrip>();
        // A width of 0 makes each page as wide as the strip's view, 800 for the models; the
        // portraits pass 200.
        strip->pageWidth = pageWidth;
        return strip;
    }
    UITweenAnimation* Fade(GameObject* go, engine::CanvasGroup* group, float from, float to) {
        auto* tween = go->AddComponent<UITweenAnimation>();
        tween->canvas = group;
        tween->changeCanvasAlpha = true;
        auto curve = std::make_unique<AnimationCurveScriptableObject>();
        // The alpha runs from one value to the other in 0.2 seconds.
        curve->Value = engine::AnimationCurve::Linear(0.0f, from, 0.2f, to);
        tween->alphaAnimation = curve.get();
        // The tween was given only a pointer, so the fixture keeps the curve alive for the rest of
        // the test.
        curves.push_back(std::move(curve));
        return tween;
    }

    void OpenAndSettle() {
        screen->Open();
        // Time for the opening fade and for the first page to make its knife current.
        Frames(30);
    }
    KnifeData* Current() { return storage.CurrentKnifeData(); }
    KnifeData* Knife(int i) const { return knives[static_cast<size_t>(i)].get(); }
    // A horizontal drag by dx across a strip, then time for the glide.
    void Swipe(Vector2 at, float dx) {
        // The content follows the finger, so a negative dx brings on the next page and a positive
        // one an earlier page.
        script.Next().Drag(0, at, {at.x + dx, at.y}, 10);
        Frames(40);
    }
    void Tap(Vector2 at) {
        script.Next().Tap(at);
        Frames(3);
    }

    // Declared before storage and therefore destroyed after it, so the knives outlive the pointers
    // it holds.
    std::vector<std::unique_ptr<KnifeData>> knives;
    std::vector<std::unique_ptr<AnimationCurveScriptableObject>> curves;
    KnivesStorage storage;
    KnifeDataDependencyRoot* model = nullptr;
    CharacterSelectionScreen* screen = nullptr;
    engine::ScriptedInput script;
};

TEST_F(CharacterSelectionScreenTest, FirstOpeningShowsTheCurrentKnifesPageOnBothStrips) {
    // With knife 1 locked, knife 4 sits on page 3.
    storage.SetCurrentKnifeData(Knife(4));
    OpenAndSettle();
    ASSERT_EQ(screen->CurrentItemsData(), (std::vector<KnifeData*>{Knife(0), Knife(2), Knife(3), Knife(4)}));
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 3);
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 3);
    EXPECT_EQ(Current(), Knife(4));
    // The opening itself sets the index; nothing has been swiped yet.
    EXPECT_EQ(screen->LastSwipePageIndex(), 3);
    // Each model page holds an instance of its knife's template, except the knife without one.
    std::vector<bool> hasModel;
    for (int i = 0; i < 4; ++i)
        hasModel.push_back(screen->knivesLayout->GetPage(i)->GetComponent<KnifeSelectionIcon>()->KnifeModel());
    EXPECT_EQ(hasModel, (std::vector<bool>{true, true, false, true}));
    // The page in the middle of the portrait strip is centred in its view.
    engine::Vector3 shown = screen->characterLayout->GetPage(3)->position();
    EXPECT_NEAR(shown.x, kPortraits.x, 1.0f);
}

TEST_F(CharacterSelectionScreenTest, SwipedPageBecomesTheCurrentKnifeAndTheOtherStripFollows) {
    storage.SetCurrentKnifeData(Knife(2));
    OpenAndSettle();
    ASSERT_EQ(screen->knivesLayout->CurrentPage(), 1);
    Swipe(kModels, -250.0f);  // a third of a model page to the left: on to the next page
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 2);
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 2);
    // Page 2 is knife 3, since the locked knife 1 has no page.
    EXPECT_EQ(Current(), Knife(3));
    EXPECT_NEAR(screen->characterLayout->GetPage(2)->position().x, kPortraits.x, 1.0f);
    EXPECT_NEAR(screen->knivesLayout->GetPage(2)->position().x, kModels.x, 1.0f);

    // 420 over pages 200 wide is a little more than two pages, so the strip goes from page 2 to
    // page 0.
    Swipe(kPortraits, 420.0f);  // two portraits to the right
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 0);
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 0);
    EXPECT_EQ(Current(), Knife(0));

    // 60 of 800 is under a tenth of a page, against almost a third for the swipe of 250 that did
    // turn the page.
    Swipe(kModels, 60.0f);  // too short a swipe: back to the same page
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 0);
    EXPECT_NEAR(screen->knivesLayout->GetPage(0)->position().x, kModels.x, 1.0f);
    EXPECT_EQ(Current(), Knife(0));
}

TEST_F(CharacterSelectionScreenTest, PageChangeMakesTheKnifeCurrentLateInTheFrameNotAtOnce) {
    storage.SetCurrentKnifeData(Knife(0));
    OpenAndSettle();
    screen->characterLayout->ScrollToPage(3);
    EXPECT_EQ(Current(), Knife(0)) << "the page change only notes the page";
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 0);
    // A single frame is enough to pass the noted page on to the storage and to the other strip.
    Frame();
    EXPECT_EQ(Current(), Knife(4));
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 3);
    EXPECT_EQ(screen->LastSwipePageIndex(), 3);
}

TEST_F(CharacterSelectionScreenTest, PlayResolvesTheConfirmationAndMarksTheKnifeViewed) {
    storage.SetCurrentKnifeData(Knife(0));
    OpenAndSettle();
    Swipe(kModels, -300.0f);
    ASSERT_EQ(Current(), Knife(2));
    engine::Promise<> confirmed = screen->IfConfirmed();
    // A second request while the first is pending reports the same state and does not disturb it.
    EXPECT_EQ(screen->IfConfirmed().status(), confirmed.status());
    Tap(kPlay);
    EXPECT_TRUE(confirmed.IsResolved());
    EXPECT_TRUE(Knife(2)->IsViewed());
    // Only the confirmed knife is marked; knife 0 was shown on the way but not chosen.
    EXPECT_FALSE(Knife(0)->IsViewed());
    EXPECT_EQ(Current(), Knife(2)) << "confirming does not change the knife";
    EXPECT_TRUE(screen->IfConfirmed().IsPending()) << "a new request after a confirmation";
}

TEST_F(CharacterSelectionScreenTest, ClosingWithoutPlayRejectsTheConfirmation) {
    OpenAndSettle();
    engine::Promise<> confirmed = screen->IfConfirmed();
    screen->Close();
    // The closing fade needs frames to finish before the page counts are read.
    Frames(30);
    EXPECT_TRUE(confirmed.IsRejected());
    // The rejection carries an empty error, so a caller that logs messages has nothing to print
    // for a cancel.
    EXPECT_TRUE(confirmed.error().empty());
    EXPECT_EQ(screen->characterLayout->PageCount(), 0) << "the pages went back to their pools";
    EXPECT_EQ(screen->knivesLayout->PageCount(), 0);
}

TEST_F(CharacterSelectionScreenTest, BackIsACancelThatLeavesNothingUnhandled) {
    std::vector<std::string> unhandled;
    // Installed before the request exists, so that it catches any rejection nobody handles from
    // then on.
    engine::Promises::SetUnhandledRejectionHandler([&](const engine::Error& e) { unhandled.push_back(e.message()); });
    int backs = 0;
    screen->InitSelf(nullptr, [&] { ++backs; });
    OpenAndSettle();
    {
        // The inner scope releases the request before the frames run, so a rejection reported only
        // on release or in a later frame would still be recorded.
        engine::Promise<> confirmed = screen->IfConfirmed();  // a caller that only keeps the request
        screen->Back();
        EXPECT_TRUE(confirmed.IsRejected());
    }
    Frames(30);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(screen->IsOpened());
    // The message is evaluated only if the expectation fails, when the vector is not empty, so
    // front() is valid there.
    EXPECT_TRUE(unhandled.empty()) << unhandled.front();
}

TEST_F(CharacterSelectionScreenTest, ReopeningShowsThePageLeftWhileTheUnlockedCountHolds) {
    storage.SetCurrentKnifeData(Knife(0));
    OpenAndSettle();
    screen->characterLayout->ScrollToPage(2);
    Frames(30);
    ASSERT_EQ(Current(), Knife(3));
    screen->Close();
    Frames(30);
    // Changed while the screen is closed; with the same number of unlocked knives the remembered
    // page 2 wins over this choice.
    storage.SetCurrentKnifeData(Knife(4));
    OpenAndSettle();
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 2);
    EXPECT_EQ(Current(), Knife(3)) << "the page left makes its knife current again";

    screen->Close();
    Frames(30);
    // Now all five knives have pages, so the remembered page is dropped and knife 4 is found on
    // page 4 instead of 3.
    Knife(1)->SetUnlocked(true);
    storage.SetCurrentKnifeData(Knife(4));
    OpenAndSettle();
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 4) << "one more knife: the current knife's page";
    EXPECT_EQ(Current(), Knife(4));
}

TEST_F(CharacterSelectionScreenTest, TapOnAPortraitTurnsBothStripsUnlessItIsShown) {
    storage.SetCurrentKnifeData(Knife(2));
    OpenAndSettle();
    Tap(kPortraits);  // the portrait shown
    Frames(30);
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 1);
    EXPECT_EQ(Current(), Knife(2));
    // Portraits are 200 wide, so the neighbour's middle is 200 to the right of the strip's.
    Tap({kPortraits.x + 200.0f, kPortraits.y});  // its right neighbour
    Frames(30);
    EXPECT_EQ(screen->characterLayout->CurrentPage(), 2);
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 2);
    EXPECT_EQ(Current(), Knife(3));
}

TEST_F(CharacterSelectionScreenTest, NoUnlockedKnifeShowsNoPageAndKeepsTheKnife) {
    for (auto& knife : knives) knife->SetUnlocked(false);
    // The current knife is itself locked here, and it must survive the opening although no page
    // shows it.
    storage.SetCurrentKnifeData(Knife(2));
    OpenAndSettle();
    EXPECT_EQ(screen->characterLayout->PageCount(), 0);
    EXPECT_EQ(Current(), Knife(2)) << "the pending first page indexes no knife";
    Tap(kPlay);
    // Play works on the storage's current knife and not on a page, so it works with no pages too.
    EXPECT_TRUE(Knife(2)->IsViewed());
}

TEST_F(CharacterSelectionScreenTest, InitSelfTakesTheSetsColour) {
    LevelsData set;
    set.uiColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    // SetUp leaves this image null, and the Back test passes a null set to InitSelf; only here are
    // both present.
    screen->helicopterBack = MakeImage("Heli", T(screen), {400, 300}, {10, 10});
    EXPECT_EQ(screen->InitSelf(&set, nullptr), screen);
    EXPECT_EQ(screen->helicopterBack->color(), set.uiColor);
}

TEST_F(CharacterSelectionScreenTest, SetPageActiveExeptOfLeavesTheGivenPage) {
    OpenAndSettle();
    // The flag goes to every page but the given one, so page 1 keeps the active state it had.
    screen->SetPageActiveExeptOf(false, 1);
    std::vector<bool> active;
    for (int i = 0; i < 4; ++i) active.push_back(screen->knivesLayout->GetPage(i)->gameObject()->activeSelf());
    EXPECT_EQ(active, (std::vector<bool>{false, true, false, false}));
}

}  // namespace
