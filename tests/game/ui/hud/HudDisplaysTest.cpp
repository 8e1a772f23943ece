// The mode displays of the level: the countdown, the lava warning, the score pop-ups and the
// rows of task and checkpoint marks.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"
#include "game/ui/hud/CheckIndicatorElement.h"
#include "game/ui/hud/CheckpointsIndicator.h"
#include "game/ui/hud/HeartIndicator.h"
#include "game/ui/hud/HeartsIndicator.h"
#include "game/ui/hud/LevelTaskCompletionUI.h"
#include "game/ui/hud/ScoreIndicator.h"
#include "game/ui/hud/ScoreIndicatorElement.h"
#include "game/ui/hud/UILavaIndicator.h"
#include "game/ui/hud/UITimeCounter.h"
#include "tests/game/ui/hud/HudTestScene.h"

namespace {

// Counts how often one event was posted since the record was last cleared. The record is shared
// and keeps growing, so table tests clear it for each case, while step tests compare running
// totals.
int Posted(uint32_t id) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::Record())
        if (call.kind == engine::AudioCallKind::PostEvent && call.id == id) ++n;
    return n;
}

class HudDisplaysTest : public hud_test::HudTest {
protected:
    // Writes a tick mark and a score pop-up as templates. Each "ref" in a component names the "id"
    // of a child, which is how the element finds its tick object or its labels when it is built.
    void SetUp() override {
        HudTest::SetUp();
        engine::AudioEngine::ClearRecord();
        assets.Write(
            "templates/Check.json",
            R"({"name": "Check", "components": [{"type": "CheckIndicatorElement", "checkItem": {"ref": "tick"}}],)"
            R"( "children": [{"name": "Tick", "id": "tick"}]})");
        assets.Write("templates/Score.json",
                     R"({"name": "Score", "components": [{"type": "ScoreIndicatorElement",)"
                     R"( "scoreLabel": {"ref": "points"}, "nameLabel": {"ref": "name"}}],)"
                     R"( "children": [{"name": "Points", "id": "points", "components": [{"type": "Text"}]},)"
                     R"( {"name": "Name", "id": "name", "components": [{"type": "Text"}]}]})");
        checkResource.path = "templates/Check";
        scoreResource.path = "templates/Score";
    }
    // Puts the component on an active object. Tests that need fields set before activation build
    // their object by hand instead.
    template <class T>
    static T* MakeOn(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    ScriptableResource checkResource;
    ScriptableResource scoreResource;
};

TEST_F(HudDisplaysTest, TheCounterFormatsColoursAndTicksWhileActive) {
    struct Case {
        bool active;
        bool deactivateOnEnd;
        int seconds;
        const char* text;
        bool endColour;
        bool stillActive;
        int ticks;
    };
    // The threshold is exclusive: with 10, ten seconds keep the white and nine turn red. Hours
    // appear only when there are some: 75 is 1 * 60 + 15 and shows as 01:15, while 3725 is 3600 +
    // 2 * 60 + 5 and shows as 01:02:05.
    const Case cases[] = {
        {true, false, 75, "01:15", false, true, 1}, {true, false, 10, "00:10", false, true, 1},
        {true, false, 9, "00:09", true, true, 1},   {true, false, 3725, "01:02:05", false, true, 1},
        {true, true, 0, "00:00", true, false, 1},   // hides, and the last tick still sounds
        {false, true, 5, "00:05", true, false, 0},  // hidden: the label changes, no sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::AudioEngine::ClearRecord();
        // A new counter for each case, so neither the red nor the hidden state of one case carries
        // over to the next.
        auto* counter = MakeOn<UITimeCounter>("Timer");
        counter->label = counter->gameObject()->AddComponent<engine::Text>();
        counter->endColor = engine::Color::red();
        counter->EndColorThreshold = 10;
        counter->DeactivateOnEnd = c.deactivateOnEnd;
        counter->SetActive(c.active);
        counter->UpdateCounter(c.seconds);
        EXPECT_EQ(counter->label->text(), c.text);
        EXPECT_EQ(counter->label->color(), c.endColour ? engine::Color::red() : engine::Color::white());
        // The counter's own flag and its object's flag are both checked, because hiding at zero
        // has to change them together.
        EXPECT_EQ(counter->IsActive(), c.stillActive);
        EXPECT_EQ(counter->gameObject()->activeSelf(), c.stillActive);
        EXPECT_EQ(Posted(SoundIds::EVENTS::TIMER_TICK), c.ticks);
    }
}

TEST_F(HudDisplaysTest, TheLavaWarningSoundsOnlyWhenShown) {
    auto* warning = MakeOn<UILavaIndicator>("Lava");
    // The object starts out active, so this is a real change from shown to hidden, and it must
    // stay silent.
    warning->SetActive(false);
    EXPECT_FALSE(warning->gameObject()->activeSelf());
    EXPECT_EQ(Posted(SoundIds::EVENTS::TIMER_RUNSOUT), 0);
    warning->SetActive(true);
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    EXPECT_EQ(Posted(SoundIds::EVENTS::TIMER_RUNSOUT), 1);
}

TEST_F(HudDisplaysTest, AScorePopUpNamesItsBonusAndPlainPointsComeSilently) {
    auto* indicator = MakeOn<ScoreIndicator>("Scores");
    indicator->scoreElementPrefab = scoreResource.GetPoolablePrefab<ScoreIndicatorElement>();
    struct Case {
        int points;
        ScoreModificatorType type;
        const char* name;  // none: hidden
        int sounds;
    };
    // Plain points have no bonus name, so the name label is hidden and nothing sounds. The other
    // types show the type's name as text and post one sound for each pop-up.
    const Case cases[] = {{10, ScoreModificatorType::None, nullptr, 0},
                          {35, ScoreModificatorType::DistanceHit, "DistanceHit", 1},
                          {20, ScoreModificatorType::MobMultiKill, "MobMultiKill", 1},
                          {8, ScoreModificatorType::Flip, "Flip", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        engine::AudioEngine::ClearRecord();
        indicator->Spawn(c.points, c.type);
        // A new pop-up is added as the last child. Those of the earlier cases are still under the
        // indicator, since no frame runs in between, so the first child would be the wrong one.
        engine::Transform* last = indicator->transform()->GetChild(indicator->transform()->childCount() - 1);
        auto* element = last->gameObject()->GetComponent<ScoreIndicatorElement>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->scoreLabel->text(), std::to_string(c.points));
        EXPECT_EQ(element->nameLabel->gameObject()->activeSelf(), c.name != nullptr);
        // The text is compared only when a name is due; a hidden label's text does not matter.
        if (c.name) {
            EXPECT_EQ(element->nameLabel->text(), c.name);
        }
        EXPECT_EQ(Posted(SoundIds::EVENTS::SCOREELEMENT), c.sounds);
    }
}

TEST_F(HudDisplaysTest, APopUpWithoutItsAnimationsEndGoesHomeAfterAFewRealSeconds) {
    auto* indicator = MakeOn<ScoreIndicator>("Scores");
    indicator->scoreElementPrefab = scoreResource.GetPoolablePrefab<ScoreIndicatorElement>();
    // Taken before the spawn, so the checks below speak of the change in the pool and not of its
    // absolute size.
    const size_t resting = Resting<ScoreIndicatorElement>(scoreResource);
    engine::Time::timeScale = 0.0f;  // a paused game does not hold it back
    indicator->Spawn(5, ScoreModificatorType::None);
    // Stops three frames short of the lifetime; the six frames that follow end three past it. Both
    // checks therefore stay clear of rounding at the limit.
    Frames(static_cast<int>(ScoreIndicatorElement::MAX_LIFETIME * 30.0f) - 3, 1.0f / 30.0f);
    EXPECT_EQ(Resting<ScoreIndicatorElement>(scoreResource), resting) << "still showing";
    Frames(6, 1.0f / 30.0f);
    EXPECT_EQ(Resting<ScoreIndicatorElement>(scoreResource), resting + 1);
    engine::Time::timeScale = 1.0f;

    // The pop-up returned above comes out of the pool again, which brings the count back to the
    // baseline, and PushToPool raises it by one. If the lifetime of this one still ran out
    // afterwards, a second push would make it two.
    indicator->Spawn(6, ScoreModificatorType::None);
    engine::Transform* last = indicator->transform()->GetChild(indicator->transform()->childCount() - 1);
    last->gameObject()->GetComponent<ScoreIndicatorElement>()->PushToPool();  // its animation ended
    Frames(static_cast<int>(ScoreIndicatorElement::MAX_LIFETIME * 30.0f) + 6, 1.0f / 30.0f);
    EXPECT_EQ(Resting<ScoreIndicatorElement>(scoreResource), resting + 1) << "pushed once, not twice";
}

TEST_F(HudDisplaysTest, TaskMarksTickOncePerCompletedTaskWithOneSoundEach) {
    auto* go = engine::GameObject::Create("Tasks");
    // Kept inactive while the prefab is set and Init builds the marks; Open is what shows the row.
    go->SetActive(false);
    auto* tasks = go->AddComponent<LevelTaskCompletionUI>();
    tasks->checkPrefab = &checkResource;
    tasks->Init(5);
    ASSERT_EQ(tasks->Count(), 5u);
    tasks->Open();
    EXPECT_TRUE(tasks->IsOpened());
    struct Step {
        int completed;
        int sounds;  // in all so far
        int ticked;
    };
    // Completed counts only ever add ticks. Going from 2 to 3 sounds once more, a repeated 3
    // sounds nothing, and a drop to 1 leaves three ticked. A count of 9 is cut to the five marks
    // there are, which adds two ticks and two sounds, five in all.
    const Step steps[] = {{2, 2, 2}, {3, 3, 3}, {3, 3, 3}, {1, 3, 3}, {9, 5, 5}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.completed);
        tasks->Redraw(s.completed);
        EXPECT_EQ(Posted(SoundIds::EVENTS::CHECKICON_SET_ACTIVE), s.sounds);
        int ticked = 0;
        for (size_t i = 0; i < tasks->Count(); ++i) ticked += tasks->Check(i)->IsChecked() ? 1 : 0;
        EXPECT_EQ(ticked, s.ticked);
        // Having counted the ticks, checks that they fill the row from its start without gaps:
        // three ticked means marks 0, 1 and 2.
        for (int i = 0; i < ticked; ++i)
            EXPECT_TRUE(tasks->Check(static_cast<size_t>(i))->IsChecked()) << "in order";
    }
    const size_t resting = Resting<CheckIndicatorElement>(checkResource);
    // Closing gives all five marks back to the pool, so the Init below is served by marks that
    // were ticked a moment ago. They must have lost their ticks on the way.
    tasks->Close();
    EXPECT_EQ(tasks->Count(), 0u);
    EXPECT_EQ(Resting<CheckIndicatorElement>(checkResource), resting + 5);
    tasks->Init(2);
    EXPECT_FALSE(tasks->Check(0)->IsChecked()) << "a mark from the pool starts unchecked";
}

TEST_F(HudDisplaysTest, TheCheckpointRowIsRebuiltOnInitAndShownUntilItsAnimationEnds) {
    auto* row = MakeOn<CheckpointsIndicator>("Checkpoints");
    row->checkpointPrefab = checkResource.GetPoolablePrefab<CheckIndicatorElement>();
    row->layout = engine::GameObject::Create("Layout")->transform();
    row->Init(3);
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->layout->childCount(), 3);
    // The old marks have to go back before the new ones are taken. That order leaves 3 - 2 = 1 at
    // rest; taking first would build two more and leave three.
    row->Init(2);
    EXPECT_EQ(row->Count(), 2u);
    EXPECT_EQ(Resting<CheckIndicatorElement>(checkResource), 1u) << "three went back, two came out again";
    // The number is beyond the two marks of the row. The row must still show itself and must not
    // reach outside its list.
    row->Indicate(7);
    EXPECT_TRUE(row->gameObject()->activeSelf());
    row->OnAnimationEnd();
    EXPECT_FALSE(row->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The resource is a member of the fixture because the row keeps a plain pointer to it, so it has
// to live as long as the row is used.
class HeartsIndicatorTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        assets.Write(
            "templates/Heart.json",
            R"({"name": "Heart", "components": [{"type": "HeartIndicator", "image": {"ref": "img"}}],)"
            R"( "children": [{"name": "Image", "id": "img", "components": [{"type": "Image"}]}]})");
        heartResource.path = "templates/Heart";
        auto* go = engine::GameObject::Create("Hearts");
        go->SetActive(false);
        hearts = go->AddComponent<HeartsIndicator>();
        hearts->heartResource = &heartResource;
    }
    ScriptableResource heartResource;
    HeartsIndicator* hearts = nullptr;
};

TEST_F(HeartsIndicatorTest, ShowingFewerHeartsReturnsTheFirstOnesAndKeepsTheLast) {
    hearts->Show(5);
    EXPECT_TRUE(hearts->IsOpened());
    ASSERT_EQ(hearts->Count(), 5u);
    // The pointers are kept to compare identity later: the same heart objects must remain, not
    // merely the same number of them.
    HeartIndicator* fourth = hearts->Heart(3);
    HeartIndicator* fifth = hearts->Heart(4);
    // Two hearts too many are taken from the front, so the old indices 3 and 4 move down by two
    // and become 1 and 2.
    hearts->Show(3);
    ASSERT_EQ(hearts->Count(), 3u);
    EXPECT_EQ(hearts->Heart(1), fourth);
    EXPECT_EQ(hearts->Heart(2), fifth);
    EXPECT_EQ(Resting<HeartIndicator>(heartResource), 2u);
    // Unlike Show, SetCount removes nothing. It recolours the hearts in place: indices 0 and 1 are
    // below 2 and stay white, and index 2 gets its disabled colour.
    hearts->SetCount(2);
    const engine::Color off = hearts->Heart(2)->disabledColor;
    EXPECT_EQ(hearts->Heart(0)->image->color(), engine::Color::white());
    EXPECT_EQ(hearts->Heart(1)->image->color(), engine::Color::white());
    EXPECT_EQ(hearts->Heart(2)->image->color(), off);
}

}  // namespace
