// The hide-and-attack module on a real animator whose show and hide clips end in events that
// call the module by name: its cycle, the on-screen count, the knife in its brain, death, and
// the missing references it refuses to run without.
#include "game/world/mobs/modules/ShelderAiModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "game/world/mobs/body/StaticMob.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"
#include "game/world/triggers/VisibilityNotifier.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::AnimatorConditionMode;
using State = ShelderAiModule::AiState;

constexpr float kClip = 0.5f;   // show and hide clips
// The event comes 0.05 s before the clip ends. The module's next wait counts from the event, which
// is why the expected times below use kEvent and not kClip.
constexpr float kEvent = 0.45f;  // their end events
constexpr float kDt = 1.0f / 60.0f;

// Builds a loop of four states steered by one bool. Show set leads from Hidden through Showing to
// Shown, and Show cleared leads through Hiding back to Hidden. The fixture must keep the result
// alive, as the animator gets a plain pointer to it.
std::unique_ptr<engine::AnimatorController> ShowHideController() {
    auto c = std::make_unique<engine::AnimatorController>();
    engine::AnimatorParameter show;
    show.name = "Show";
    show.type = engine::AnimatorParameterType::Bool;
    c->parameters = {show};
    auto clip = [](const char* name, const char* function) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = kClip;
        engine::AnimationEvent end;
        end.time = kEvent;
        // The event finds its receiver by this text, so it must match the module's method name
        // exactly.
        end.function = function;
        clip.events = {end};
        return clip;
    };
    c->clips = {clip("show", "ShowAnimationEvent"), clip("hide", "HideAnimationEvent")};
    engine::AnimatorLayer layer;
    auto state = [](const char* name, const char* clipName) {
        engine::AnimatorState s;
        s.name = name;
        s.clip = clipName;
        return s;
    };
    layer.states = {state("Hidden", ""), state("Showing", "show"), state("Shown", ""), state("Hiding", "hide")};
    auto go = [](const char* from, const char* to, std::vector<engine::AnimatorCondition> conditions) {
        engine::AnimatorTransition t;
        t.from = from;
        t.to = to;
        // This has to be read before the next line moves the conditions away.
        t.hasExitTime = conditions.empty();  // the clip's end leads on
        t.conditions = std::move(conditions);
        return t;
    };
    layer.transitions = {go("Hidden", "Showing", {{"Show", AnimatorConditionMode::If, 0}}),
                         go("Showing", "Shown", {}),
                         go("Shown", "Hiding", {{"Show", AnimatorConditionMode::IfNot, 0}}),
                         go("Hiding", "Hidden", {})};
    c->layers = {layer};
    return c;
}

// Which references the module is given.
struct Refs {
    // All four are given by default, so a case names just the one it leaves out.
    bool damageObject = true, animator = true, brain = true, visibility = true;
};

class ShelderAiModuleTest : public mob_test::MobScene {
protected:
    // Puts the mob, its animator and the module on one object, with the damage object and the
    // brain as children, and activates it last so that the module starts with its times and
    // references set.
    ShelderAiModule* Make(Refs refs = {}) {
        controller = ShowHideController();
        mob = MakeMob<StaticMob>("Shelder", {});
        engine::GameObject* go = mob->gameObject();
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller.get());
        shelder = go->AddComponent<ShelderAiModule>();
        shelder->idleTime = 2.0f;
        shelder->showTime = 1.0f;
        shelder->fireTime = 3.0f;
        shelder->knifeUnstuckCooldownTime = 0.5f;
        // Its active flag is the visible result of the attack, and Firing reads it.
        damage = engine::GameObject::Create("Damage", level);
        damage->transform()->SetParent(go->transform(), false);
        auto* brainObject = engine::GameObject::Create("Brain", level);
        brainObject->transform()->SetParent(go->transform(), false);
        brain = brainObject->AddComponent<PlaceTransformNotificationReciever>();
        visibility = go->AddComponent<VisibilityNotifier>();
        if (refs.damageObject) shelder->damageObject = damage;
        if (refs.animator) shelder->animator = animator;
        if (refs.brain) shelder->brainKnifePlaceNotificationReciever = brain;
        if (refs.visibility) shelder->visibilityNotifier = visibility;
        go->SetActive(true);
        return shelder;
    }
    bool Firing() const { return damage->activeSelf(); }
    // Steps frames until the damage object turns to `on`, at most `limit` seconds; the
    // seconds it took.
    float Until(bool on, float limit = 20.0f) {
        float t = 0.0f;
        while (Firing() != on && t < limit) {
            Frame(kDt);
            t += kDt;
        }
        return t;
    }

    std::unique_ptr<engine::AnimatorController> controller;
    StaticMob* mob = nullptr;
    ShelderAiModule* shelder = nullptr;
    engine::GameObject* damage = nullptr;
    PlaceTransformNotificationReciever* brain = nullptr;
    VisibilityNotifier* visibility = nullptr;
};

TEST_F(ShelderAiModuleTest, OnScreenItShowsFiresForFireTimeHidesAndRestsInACycle) {
    Make();
    // The notifier is called by hand, as no camera decides here what is on screen.
    visibility->OnBecameVisible();
    EXPECT_FALSE(Firing());
    // The first show starts at once (the timer starts at 0): the show clip, then showTime.
    EXPECT_NEAR(Until(true), kEvent + 1.0f, 0.05f);
    EXPECT_EQ(shelder->State(), State::Fire);
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // Counted from the moment of firing, this is fireTime alone. With the 3.9 s of the next
        // wait a full cycle takes about 6.9 s.
        EXPECT_NEAR(Until(false), 3.0f, 0.05f);
        // Hide clip, idleTime, show clip, showTime.
        EXPECT_NEAR(Until(true), kEvent + 2.0f + kEvent + 1.0f, 0.1f);
    }
}

TEST_F(ShelderAiModuleTest, OffScreenItNeverFiresAndComingBackRestartsTheCount) {
    Make();
    // 2 s are more than the 1.45 s that the first shot needs on screen. The show clip still runs
    // off screen, so the state reaches Showed, but the count to fire does not.
    Frames(120);
    EXPECT_EQ(shelder->State(), State::Showed);
    EXPECT_FALSE(Firing());
    visibility->OnBecameVisible();
    Frames(48);  // 0.8 s of 1
    visibility->OnBecameInvisible();
    // One frame off screen is enough for the module to notice and drop the 0.8 s already counted.
    Frame(kDt);
    visibility->OnBecameVisible();
    // This makes 1.6 s on screen in total but just 0.8 s since the return. Firing now would mean
    // that the two stretches were added up.
    Frames(48);
    EXPECT_FALSE(Firing());
    EXPECT_NEAR(Until(true), 0.2f, 0.05f);
}

TEST_F(ShelderAiModuleTest, AKnifeInTheBrainStopsTheAttackAndAfterItLeavesTheShowCountStartsAgain) {
    Make();
    visibility->OnBecameVisible();
    Until(true);
    // 0.5 s into a fireTime of 3, so the attack would still go on without the knife.
    Frames(30);
    brain->Placed.Raise(nullptr);
    Frame(kDt);
    EXPECT_FALSE(Firing());
    EXPECT_EQ(shelder->State(), State::DisabledByKnife);
    // 10 s are longer than a whole cycle of about 6.9 s, so the normal timers must be at a
    // standstill while the knife is in.
    Frames(600);
    EXPECT_FALSE(Firing());
    brain->Removed.Raise(nullptr);
    // The state changes within the event, with no frame needed, so the time measured next starts
    // at the removal.
    EXPECT_EQ(shelder->State(), State::KnifeRemoveCooldown);
    // The cool-down, then showTime on screen; no show clip on the way back.
    EXPECT_NEAR(Until(true), 0.5f + 1.0f, 0.05f);
}

TEST_F(ShelderAiModuleTest, DeathSwitchesTheAttackOffMidFire) {
    Make();
    visibility->OnBecameVisible();
    Until(true);
    Frames(10);
    ASSERT_TRUE(Firing());
    mob->Kill();
    // Checked before any frame runs: the death itself has to switch the damage object off, not a
    // later update.
    EXPECT_FALSE(Firing());
    Frames(120);
    EXPECT_FALSE(Firing());
}

TEST_F(ShelderAiModuleTest, AMissingReferenceIsLoggedAndTheModuleSwitchesOff) {
    struct Case {
        const char* missing;
        Refs refs;
    };
    const Case cases[] = {
        {"damageObject", {.damageObject = false}},
        {"animator", {.animator = false}},
        {"brainKnifePlaceNotificationReciever", {.brain = false}},
        {"visibilityNotifier", {.visibility = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Each round needs a clean log, or an error from an earlier case could satisfy the search.
        log.Clear();
        Make(c.refs);
        EXPECT_FALSE(shelder->enabled());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("ShelderAiModule have no ") + c.missing));
        visibility->OnBecameVisible();
        // 5 s on screen would be ample for a working module to fire, since that takes 1.45 s. The
        // switched-off one must not even leave Idle.
        Frames(300);
        EXPECT_EQ(shelder->State(), State::Idle);
        // The next Make replaces the controller, and this mob's animator still points to the old
        // one, so the mob has to go first.
        engine::DestroyImmediate(mob->gameObject());
    }
}

}  // namespace
