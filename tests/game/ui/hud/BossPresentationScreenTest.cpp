// The boss's entrance: its name split after the first separator, its model, and an end that
// comes on real time even when the animation never calls it.
#include "game/ui/hud/BossPresentationScreen.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/ui/hud/BossGameUI.h"
#include "tests/game/ui/hud/HudTestScene.h"

namespace {

// A name splits once, at the first separator only, and the separator stays with the prefix: "The
// Iron Golem" gives "The " and "Iron Golem", not three parts. A name that has no separator goes
// into the rest whole with an empty prefix, so the main label is filled for any name but an empty
// one.
TEST(BossPresentationScreenNameTest, SplitsJustAfterTheFirstHyphenDashOrBlank) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* rest;
    };
    // The long dash is three bytes in UTF-8, so the split has to step over all three or the rest
    // would begin with broken bytes. A blank at the very end leaves nothing after it, and then the
    // whole name, blank included, stays in the rest.
    const Case cases[] = {
        {"Iron Golem", "Iron ", "Golem"},
        {"The Iron Golem", "The ", "Iron Golem"},
        {"Golem", "", "Golem"},
        {"Saw-Master", "Saw-", "Master"},
        {"Old\xE2\x80\x94King", "Old\xE2\x80\x94", "King"},
        {"Trailing ", "", "Trailing "},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const auto [prefix, rest] = BossPresentationScreen::SplitName(c.name);
        EXPECT_EQ(prefix, c.prefix) << c.name;
        EXPECT_EQ(rest, c.rest) << c.name;
    }
}

class BossPresentationScreenTest : public hud_test::HudTest {
protected:
    // The screen sits on an inactive object while its labels and mesh root are set, so it is fully
    // wired before Open shows it. The audio record is static and is emptied first, so the count of
    // posted events covers this test alone.
    void SetUp() override {
        HudTest::SetUp();
        engine::AudioEngine::ClearRecord();
        // The file is written with its ending, but the tests pass "bosses/Golem" without it.
        assets.Write("bosses/Golem.json", R"({"name": "GolemModel"})");
        auto* go = engine::GameObject::Create("Presentation");
        go->SetActive(false);
        screen = go->AddComponent<BossPresentationScreen>();
        screen->namePrefixLabel = engine::GameObject::Create("Prefix")->AddComponent<engine::Text>();
        screen->nameLabel = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
        screen->meshRoot = engine::GameObject::Create("Mesh")->transform();
    }
    BossPresentationScreen* screen = nullptr;
};

TEST_F(BossPresentationScreenTest, OpeningShowsTheNameAndTheModelAndSounds) {
    screen->Open("Stone Golem", "bosses/Golem");
    EXPECT_TRUE(screen->IsOpened());
    EXPECT_EQ(screen->namePrefixLabel->text(), "Stone ");
    EXPECT_EQ(screen->nameLabel->text(), "Golem");
    ASSERT_NE(screen->MeshObject(), nullptr);
    EXPECT_EQ(screen->MeshObject()->transform()->parent(), screen->meshRoot.get());
    // Adds one for each record entry that is both a posted event and the fight's start sound, so
    // other audio calls made while opening do not disturb the check.
    int posted = 0;
    for (const auto& call : engine::AudioEngine::Record())
        posted += call.kind == engine::AudioCallKind::PostEvent &&
                  call.id == SoundIds::EVENTS::BOSSFIGHT_INTO_STARTED;
    EXPECT_EQ(posted, 1);
    // Stands in for the event the animation would raise. The screen counts as closed within this
    // call, while the model is looked for only after a further frame has run.
    screen->AnimationEndEvent();
    EXPECT_FALSE(screen->IsOpened());
    Frame();
    EXPECT_EQ(screen->MeshObject(), nullptr) << "the model goes with the screen";
    EXPECT_EQ(screen->meshRoot->childCount(), 0);
}

TEST_F(BossPresentationScreenTest, WithoutItsEndEventItClosesAfterAFewRealSecondsWhilePaused) {
    engine::Time::timeScale = 0.0f;
    screen->Open("Golem", "");
    // The limit is turned into a number of frames of 1/30 second. The screen is checked three
    // frames before that number and again three frames past it, so rounding in the summed frame
    // times cannot tip the result.
    const int frames = static_cast<int>(BossPresentationScreen::MAX_PRESENTATION_TIME * 30.0f);
    Frames(frames - 3, 1.0f / 30.0f);
    EXPECT_TRUE(screen->IsOpened());
    Frames(6, 1.0f / 30.0f);
    EXPECT_FALSE(screen->IsOpened());
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::timeScale = 1.0f;
}

TEST_F(BossPresentationScreenTest, AnEndBeforeTheFallbackIsNotFollowedByASecondClose) {
    int closes = 0;
    // Counts the Closed event rather than asking IsOpened, because a second close of a closed
    // screen would leave IsOpened unchanged.
    screen->Closed.Subscribe([&](UIWindow*) { ++closes; });
    screen->Open("Golem", "");
    screen->AnimationEndEvent();
    // Runs ten frames past the fallback's limit, so a fallback still pending after the early end
    // would have fired by then.
    Frames(static_cast<int>(BossPresentationScreen::MAX_PRESENTATION_TIME * 30.0f) + 10, 1.0f / 30.0f);
    EXPECT_EQ(closes, 1);
}

}  // namespace

namespace {

// Builds on the presentation fixture to reuse its wired screen, so these tests can end the
// entrance by calling AnimationEndEvent on the same object the boss display opens.
class BossGameUITest : public BossPresentationScreenTest {
protected:
    void SetUp() override {
        BossPresentationScreenTest::SetUp();
        auto* go = engine::GameObject::Create("Boss");
        go->SetActive(false);
        boss = go->AddComponent<BossGameUI>();
        boss->bossPresentationUI = screen;
        // The slider's object is not parented to the boss object. HealthShown reads that object's
        // own active flag, so hiding the boss window alone would not make it false.
        auto* sliderObject = engine::GameObject::Create("Health");
        boss->hpSlider = sliderObject->AddComponent<AnimatedSlider>();
        boss->nameLabel = engine::GameObject::Create("BossName")->AddComponent<engine::Text>();
    }
    bool HealthShown() const { return boss->hpSlider->gameObject()->activeSelf(); }
    BossGameUI* boss = nullptr;
};

TEST_F(BossGameUITest, TheEntrancePausesTheGameUntilThePresentationEndsThenShowsTheHealth) {
    boss->Open("Stone Golem", "");
    EXPECT_EQ(boss->nameLabel->text(), "Stone Golem");
    EXPECT_FALSE(HealthShown());
    int pauses = 0;
    // Subscribed before FightStarted, so both the pause at the start and the resume at the end
    // would be counted if either raised the event.
    game->Paused.Subscribe([&](bool) { ++pauses; });
    boss->FightStarted();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(screen->IsOpened());
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "paused until the presentation ends";
    // No frame runs between this call and the checks: the time scale and the health bar must
    // change inside the call itself.
    screen->AnimationEndEvent();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(HealthShown());
    EXPECT_EQ(pauses, 0) << "pause and resume are silent";
    boss->FightEnded();
    EXPECT_FALSE(HealthShown());
}

// Two pauses overlap here, the entrance's own and one made through the game controller. The end of
// the entrance may lift only its own, so the time scale has to stay at 0.
TEST_F(BossGameUITest, APauseMadeDuringTheEntranceIsNotUndoneByItsEnd) {
    boss->Open("Golem", "");
    boss->FightStarted();
    game->PauseGame(false);  // the app lost focus
    screen->AnimationEndEvent();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

// The presentation screen is optional. With a null one, FightStarted must not leave the game
// paused, since no end event would come to resume it, and the health shows within the same call.
TEST_F(BossGameUITest, WithoutAPresentationScreenTheFightGoesOnAtOnce) {
    boss->bossPresentationUI = nullptr;
    boss->Open("Golem", "");
    boss->FightStarted();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(HealthShown());
}

TEST_F(BossGameUITest, ClosingBeforeAnyFightHidesTheHealth) {
    boss->Open("Golem", "");
    // Shows the bar without FightStarted, so Close must hide it by itself and cannot rely on
    // FightEnded having run.
    boss->SetHealthUiActive(true);
    boss->Close();
    EXPECT_FALSE(boss->IsOpened());
    EXPECT_FALSE(HealthShown());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
