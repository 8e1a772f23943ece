/*
 * Checks the animator's state machine, its events, clocks, curves, blending and data loading.
 * Small helpers build clips, states, transitions and parameters; the fixture joins them into a
 * controller it owns and spawns an object with a probe and an animator using it. A test then sets
 * parameters, runs frames and reads the current state or what the probe recorded. A default frame
 * is 1/60 s, so 30 frames are half a second, and a change made before a frame is normally seen
 * after it.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Records the animation events it receives, with the frame they came in; `value`
// is a field curves drive.
class AnimatorProbe : public Behaviour {
public:
    float value = 0.0f;
    std::vector<std::pair<int, std::string>> calls;

    void Hit() { calls.emplace_back(Time::frameCount, "Hit"); }
    // Puts the argument into the text, so a comparison of calls also checks that the right integer
    // arrived.
    void Count(int n) { calls.emplace_back(Time::frameCount, "Count " + std::to_string(n)); }
    void Say(std::string text) { calls.emplace_back(Time::frameCount, text); }

    // Drops the frame numbers, for tests that care only about which events came and in what order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.second);
        return out;
    }

    // Curves find their field and events their method by these strings, so a name left out here
    // can't be driven or called.
    static void Reflect(TypeBuilder<AnimatorProbe>& t) {
        t.Base<Behaviour>()
            .Field("value", &AnimatorProbe::value)
            .Method("Hit", &AnimatorProbe::Hit)
            .Method("Count", &AnimatorProbe::Count)
            .Method("Say", &AnimatorProbe::Say);
    }
};
REFLECT_TYPE(AnimatorProbe);

AnimationClip Clip(std::string name, float length, bool loop) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    return c;
}

// Without an argument the event carries a default AnimationArgument, which suits methods such as
// Hit that take none.
AnimationEvent Event(float time, std::string function, AnimationArgument argument = {}) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    e.argument = std::move(argument);
    return e;
}

// The component and field are fixed to AnimatorProbe.value; only the object path varies. An empty
// path means the animator's own object.
AnimationCurveBinding Curve(std::string path, AnimationCurve curve) {
    return AnimationCurveBinding{std::move(path), "AnimatorProbe", "value", std::move(curve)};
}

// Tests pass an empty clip name for a state that has no clip, when only the switching between
// states matters.
AnimatorState State(std::string name, std::string clip) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// With no conditions and no exit time set by the caller, such a transition never fires, and
// Validate reports it.
AnimatorTransition Transition(std::string from, std::string to,
                              std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

AnimatorParameter Parameter(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

class AnimatorTest : public testing_support::TestWorld {
protected:
    // A controller with one layer of the given states and transitions.
    AnimatorController& Controller(std::vector<AnimatorState> states,
                                   std::vector<AnimatorTransition> transitions = {},
                                   std::vector<AnimationClip> clips = {},
                                   std::vector<AnimatorParameter> params = {}) {
        // Replaces and destroys the controller of an earlier call, so a test calls this once. The
        // returned reference is valid until controller_ is reset or assigned again.
        controller_ = std::make_unique<AnimatorController>();
        AnimatorLayer layer;
        layer.states = std::move(states);
        layer.transitions = std::move(transitions);
        controller_->layers.push_back(std::move(layer));
        controller_->clips = std::move(clips);
        controller_->parameters = std::move(params);
        return *controller_;
    }

    Animator* Spawn(AnimatorController& controller, const char* name = "Knife") {
        GameObject* go = GameObject::Create(name);
        // Points to the probe of the latest spawn. A test that spawns twice can no longer reach
        // the first one through this field.
        probe = go->AddComponent<AnimatorProbe>();
        Animator* animator = go->AddComponent<Animator>();
        animator->SetController(&controller);
        return animator;
    }

    // Looks at the current state of layer 0. During a fade that is still the state being left; the
    // new one becomes current when the fade ends.
    static bool In(const Animator* a, const char* state) {
        return a->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    std::unique_ptr<AnimatorController> controller_;
    AnimatorProbe* probe = nullptr;
};

// ---- transitions ----

TEST_F(AnimatorTest, TriggerStartsItsTransitionAndIsConsumedByIt) {
    // Both directions wait for the same trigger. If taking a transition did not clear it, the
    // state would swing back to Idle on the next frame.
    auto& c = Controller({State("Idle", "idle"), State("Attack", "attack")},
                         {Transition("Idle", "Attack", {{"Attack", AnimatorConditionMode::If, 0}}),
                          Transition("Attack", "Idle", {{"Attack", AnimatorConditionMode::If, 0}})},
                         {Clip("idle", 1, true), Clip("attack", 1, true)},
                         {Parameter("Attack", AnimatorParameterType::Trigger)});
    Animator* a = Spawn(c);
    Frames(3);
    EXPECT_TRUE(In(a, "Idle"));

    a->SetTrigger("Attack");
    Frame();
    EXPECT_TRUE(In(a, "Attack"));
    // The trigger went with the first transition, so the way back does not fire.
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_TRUE(In(a, "Attack")) << "frame " << i;
    }

    // Sets the trigger by its hash instead of its name, and must reach the same parameter.
    a->SetTrigger(Animator::StringToHash("Attack"));
    Frame();
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    auto& c = Controller({State("Idle", ""), State("Attack", "")},
                         {Transition("Idle", "Attack", {{"Attack", AnimatorConditionMode::If, 0}})}, {},
                         {Parameter("Attack", AnimatorParameterType::Trigger)});
    Animator* a = Spawn(c);
    a->SetTrigger("Attack");
    // Both calls come before the next frame, so the trigger is gone by the time transitions are
    // looked at.
    a->ResetTrigger("Attack");
    Frames(2);
    EXPECT_TRUE(In(a, "Idle"));
}

struct ConditionCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    // Ignored in the Bool cases, which pass 0; the numeric modes compare the parameter with it.
    float threshold;
    float value;  // set as the parameter's type
    bool transitions;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds two states joined by the one condition under test, sets the parameter with the setter of
// its own type and gives the transition a single frame to happen.
TEST_P(AnimatorConditionTest, TransitionFollowsTheCondition) {
    const ConditionCase& k = GetParam();
    auto& c = Controller({State("A", ""), State("B", "")},
                         {Transition("A", "B", {{"p", k.mode, k.threshold}})}, {}, {Parameter("p", k.type)});
    Animator* a = Spawn(c);
    if (k.type == AnimatorParameterType::Float) a->SetFloat("p", k.value);
    if (k.type == AnimatorParameterType::Int) a->SetInteger("p", static_cast<int>(k.value));
    if (k.type == AnimatorParameterType::Bool) a->SetBool("p", k.value != 0);
    Frame();
    EXPECT_EQ(In(a, "B"), k.transitions);
}

// Greater and Less are strict: 0.5 is not above 0.5, and 3 is not below 3. IntNotEquals tests
// Equals with differing numbers and so expects no transition, while IntNotEqual tests the NotEqual
// mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"BoolIfTrue", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        ConditionCase{"BoolIfFalse", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        ConditionCase{"BoolIfNot", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        ConditionCase{"FloatAbove", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.6f,
                      true},
        ConditionCase{"FloatAtIsNotAbove", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f,
                      0.5f, false},
        ConditionCase{"FloatBelow", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.4f,
                      true},
        ConditionCase{"IntEquals", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
        ConditionCase{"IntNotEquals", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 2, false},
        ConditionCase{"IntNotEqual", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 2, true},
        ConditionCase{"IntLess", AnimatorParameterType::Int, AnimatorConditionMode::Less, 3, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, BoolHoldsTheStateWhileItStaysSet) {
    auto& c = Controller({State("Idle", ""), State("Run", "")},
                         {Transition("Idle", "Run", {{"running", AnimatorConditionMode::If, 0}}),
                          Transition("Run", "Idle", {{"running", AnimatorConditionMode::IfNot, 0}})},
                         {}, {Parameter("running", AnimatorParameterType::Bool)});
    Animator* a = Spawn(c);
    a->SetBool("running", true);
    // Unlike a trigger, a bool is not used up by its transition. Run stays current through the
    // other frames because its way out needs the bool to be false.
    Frames(5);
    EXPECT_TRUE(In(a, "Run"));
    EXPECT_TRUE(a->GetBool("running"));
    a->SetBool("running", false);
    Frame();
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfAClipThatDoesNotLoop) {
    // There is no condition, so the exit time alone decides. It is a fraction of the clip: 1.0 is
    // the end of the 0.5 s clip, reached at 30 frames.
    auto out = Transition("Throw", "Idle");
    out.hasExitTime = true;
    out.exitTime = 1.0f;
    auto& c = Controller({State("Throw", "throw"), State("Idle", "")}, {out}, {Clip("throw", 0.5f, false)});
    Animator* a = Spawn(c);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(In(a, "Throw"));
    Frames(12);  // 0.53 s
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, ExitTimeBelowOneInALoopWaitsForTheNextLoopsPoint) {
    auto out = Transition("Spin", "Stop", {{"stop", AnimatorConditionMode::If, 0}});
    out.hasExitTime = true;
    out.exitTime = 0.5f;
    auto& c = Controller({State("Spin", "spin"), State("Stop", "")}, {out}, {Clip("spin", 1.0f, true)},
                         {Parameter("stop", AnimatorParameterType::Bool)});
    Animator* a = Spawn(c);
    // The exit point repeats on each loop, at 0.5, 1.5 and so on. With the condition set at 0.7,
    // the earliest way out is 1.5, between the next two checks.
    Frames(42, 1.0f / 60);  // normalised 0.7: this loop's exit point has passed
    a->SetBool("stop", true);
    Frames(40, 1.0f / 60);  // 1.37
    EXPECT_TRUE(In(a, "Spin"));
    Frames(10, 1.0f / 60);  // 1.53
    EXPECT_TRUE(In(a, "Stop"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotItself) {
    auto& c = Controller({State("Idle", ""), State("Run", ""), State("Dead", "")},
                         {Transition("Idle", "Run", {{"running", AnimatorConditionMode::If, 0}})}, {},
                         {Parameter("running", AnimatorParameterType::Bool),
                          Parameter("die", AnimatorParameterType::Trigger)});
    // Has no source state, and goes into the layer's separate list before the animator is given
    // the controller.
    AnimatorTransition die;
    die.to = "Dead";
    die.conditions = {{"die", AnimatorConditionMode::If, 0}};
    die.canTransitionToSelf = false;
    c.layers[0].anyStateTransitions.push_back(die);
    Animator* a = Spawn(c);
    a->SetBool("running", true);
    Frame();
    ASSERT_TRUE(In(a, "Run"));

    a->SetTrigger("die");
    Frame();
    EXPECT_TRUE(In(a, "Dead"));
    Frames(30);
    // Dead has no clip, yet its normalised time still advances. A restart would drop it to about
    // 0, so a larger value after the second trigger proves that the state was kept.
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->SetTrigger("die");
    Frame();
    EXPECT_TRUE(In(a, "Dead"));
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "Dead must not restart itself";
}

// ---- events ----

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeIncludingFramesThatLandOnThem) {
    auto clip = Clip("slash", 1.0f, false);
    // Listed out of time order on purpose; they must still fire by time.
    clip.events = {Event(1.0f, "Count", AnimationArgument::Int(2)), Event(0.0f, "Hit"),
                   Event(0.25f, "Count", AnimationArgument::Int(1))};
    auto& c = Controller({State("Slash", "slash")}, {}, {clip});
    Spawn(c);
    Frames(8, 0.25f);  // every frame ends exactly on a quarter second
    using Call = std::pair<int, std::string>;
    // Frame 1 covers 0 to 0.25 with both ends included, so it fires two events. The end event
    // comes at 1.0 in frame 4, and the four frames after that repeat nothing because the clip does
    // not loop.
    EXPECT_EQ(probe->calls, (std::vector<Call>{{1, "Hit"}, {1, "Count 1"}, {4, "Count 2"}}));
}

TEST_F(AnimatorTest, EventsFireOnEveryLoop) {
    auto clip = Clip("spin", 1.0f, true);
    clip.events = {Event(0.0f, "Say", AnimationArgument::String("start")),
                   Event(0.5f, "Say", AnimationArgument::String("half"))};
    auto& c = Controller({State("Spin", "spin")}, {}, {clip});
    Spawn(c);
    Frames(8, 0.25f);  // two loops, ending exactly on the start of the third
    using Call = std::pair<int, std::string>;
    // A loop point fires the start event in the frame that lands on it: 1.0 is frame 4 and 2.0 is
    // frame 8. Each event fires once per pass, with no repeat in the following frame.
    EXPECT_EQ(probe->calls,
              (std::vector<Call>{{1, "start"}, {2, "half"}, {4, "start"}, {6, "half"}, {8, "start"}}));
}

TEST_F(AnimatorTest, EventAtTheStartFiresWhenATransitionEntersTheState) {
    auto clip = Clip("hit", 1.0f, false);
    clip.events = {Event(0.0f, "Hit")};
    auto& c = Controller({State("Idle", ""), State("Hit", "hit")},
                         {Transition("Idle", "Hit", {{"hit", AnimatorConditionMode::If, 0}}),
                          Transition("Hit", "Idle", {{"hit", AnimatorConditionMode::If, 0}})},
                         {clip}, {Parameter("hit", AnimatorParameterType::Trigger)});
    Animator* a = Spawn(c);
    Frames(3);
    // Each round takes four frames: one in, two waiting, one back. After the three idle frames,
    // Hit is entered in frames 4 and 8, and its event at 0 fires in that same frame.
    for (int i = 0; i < 2; ++i) {
        a->SetTrigger("hit");
        Frame();  // into Hit
        Frames(2);
        a->SetTrigger("hit");
        Frame();  // back to Idle
    }
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[0].first, 4);
    EXPECT_EQ(probe->calls[1].first, 8);
}

TEST_F(AnimatorTest, AnEventNoBehaviourHandlesIsLoggedOnce) {
    auto clip = Clip("spin", 0.2f, true);
    clip.events = {Event(0.1f, "NoSuchMethod")};
    auto& c = Controller({State("Spin", "spin")}, {}, {clip});
    Spawn(c);
    Frames(60);  // five loops
    // Counts only warnings that name the method, so another message could not hide a repeat or
    // cause a false failure.
    size_t warnings = 0;
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Warning && e.message.find("NoSuchMethod") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(AnimatorTest, EventsReachEveryBehaviourWithTheMethod) {
    auto clip = Clip("hit", 1.0f, false);
    clip.events = {Event(0.0f, "Hit")};
    auto& c = Controller({State("Hit", "hit")}, {}, {clip});
    Animator* a = Spawn(c);
    // Added after the animator already has its controller, so receivers can't be limited to those
    // present at that moment.
    auto* second = a->gameObject()->AddComponent<AnimatorProbe>();
    Frame();
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
}

// ---- time ----

TEST_F(AnimatorTest, UnscaledModeRunsAtTimeScaleZeroWhileNormalModeStandsStill) {
    auto& c = Controller({State("Spin", "spin")}, {}, {Clip("spin", 1.0f, true)});
    // Both animators share one controller, which shows that playback time belongs to the animator
    // and not to the controller.
    Animator* normal = Spawn(c, "Normal");
    Animator* unscaled = Spawn(c, "Unscaled");
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedAndSpeedParameterScaleTheStatesTime) {
    auto& c = Controller({State("Spin", "spin")}, {}, {Clip("spin", 2.0f, true)},
                         {Parameter("mult", AnimatorParameterType::Float)});
    c.layers[0].states[0].speed = 2.0f;
    c.layers[0].states[0].speedParameter = "mult";
    Animator* a = Spawn(c);
    a->SetFloat("mult", 1.5f);
    a->SetSpeed(0.5f);
    Frames(60);  // 1 s x 0.5 x 2 x 1.5 = 1.5 s of a 2 s clip
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
    // Reports the parameter's factor alone, without the state's speed of 2 or the animator's 0.5.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 1.5f);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndRestartsFromItsDefaults) {
    auto& c = Controller({State("Idle", "idle"), State("Run", "")},
                         {Transition("Idle", "Run", {{"running", AnimatorConditionMode::If, 0}})},
                         {Clip("idle", 1.0f, true)}, {Parameter("running", AnimatorParameterType::Bool)});
    Animator* a = Spawn(c);
    a->SetBool("running", true);
    Frame();
    ASSERT_TRUE(In(a, "Run"));
    a->SetEnabled(false);
    Frames(10);
    // Run was entered in the last enabled frame, so its time is still about 0; ten running frames
    // would have moved it on.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
    a->SetEnabled(true);
    // The restart happens inside SetEnabled, with no frame in between, and parameters return to
    // their defaults along with the state.
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_FALSE(a->GetBool("running"));

    a->SetKeepAnimatorStateOnDisable(true);
    // The restart cleared the bool, so Run has to be entered again before the keep option can be
    // tested.
    a->SetBool("running", true);
    Frame();
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(In(a, "Run"));
}

TEST_F(AnimatorTest, OnlyAnimatorsOfLiveScenesRunAndCopiesRunOnTheirOwn) {
    auto clip = Clip("spin", 1.0f, true);
    clip.curves = {Curve("", AnimationCurve::Linear(0, 0, 1, 1))};
    auto& c = Controller({State("Spin", "spin")}, {}, {clip});
    // The dormant scene holds objects that exist but do not run, which makes this one a template
    // for copies.
    GameObject* original = GameObject::Create("Template", World::Get().dormantScene());
    auto* originalProbe = original->AddComponent<AnimatorProbe>();
    auto* originalAnimator = original->AddComponent<Animator>();
    originalAnimator->SetController(&c);
    originalAnimator->SetSpeed(2.0f);

    GameObject* copy = Instantiate(original);
    // 15 frames are 0.25 s, doubled by the copied speed to 0.5 of the clip. The linear curve from
    // 0 to 1 then gives the copy's field 0.5, while the template's stays 0.
    Frames(15);
    auto* copied = copy->GetComponent<Animator>();
    EXPECT_EQ(copied->controller(), &c);
    EXPECT_FLOAT_EQ(copied->speed(), 2.0f);
    EXPECT_NEAR(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(copy->GetComponent<AnimatorProbe>()->value, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(originalAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(originalProbe->value, 0.0f);
}

TEST_F(AnimatorTest, ADestroyedControllerLeavesTheAnimatorIdle) {
    auto& c = Controller({State("Spin", "spin")}, {}, {Clip("spin", 1.0f, true)});
    Animator* a = Spawn(c);
    Frames(5);
    // Destroys the controller while the animator still refers to it. From here on the reference c
    // is dangling and must not be used.
    controller_.reset();
    Frames(5);
    EXPECT_EQ(a->controller(), nullptr);
    EXPECT_FALSE(a->hasBoundController());
    // With no controller there is no state to describe, and the info comes back with a hash of 0.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

// ---- curves and blending ----

TEST_F(AnimatorTest, CurvesDriveReflectedFloatFieldsOnTheObjectAndItsChildren) {
    auto clip = Clip("grow", 1.0f, false);
    clip.curves = {Curve("", AnimationCurve::Linear(0, 0, 1, 10)),
                   Curve("Blade/Tip", AnimationCurve::Linear(0, 1, 1, 0))};
    auto& c = Controller({State("Grow", "grow")}, {}, {clip});
    GameObject* root = GameObject::Create("Knife");
    GameObject* blade = GameObject::Create("Blade");
    GameObject* tip = GameObject::Create("Tip");
    blade->transform()->SetParent(root->transform());
    tip->transform()->SetParent(blade->transform());
    auto* rootProbe = root->AddComponent<AnimatorProbe>();
    auto* tipProbe = tip->AddComponent<AnimatorProbe>();
    // Comes after the children are attached and have their probes, so the path and the field both
    // exist when the controller is set.
    root->AddComponent<Animator>()->SetController(&c);
    Frames(30);
    // Halfway through the one-second clip, the root's curve from 0 to 10 gives 5 and the tip's
    // falling curve from 1 to 0 gives 0.5.
    EXPECT_NEAR(rootProbe->value, 5.0f, 1e-3f);
    EXPECT_NEAR(tipProbe->value, 0.5f, 1e-4f);
    Frames(60);  // past the end: held at the last key
    EXPECT_NEAR(rootProbe->value, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ACurveOnAMissingFieldIsReportedAndSkipped) {
    auto clip = Clip("grow", 1.0f, false);
    // The bad curve stands first, so the good one after it is driven only if the failure skips a
    // single binding and not the whole list.
    clip.curves = {AnimationCurveBinding{"", "AnimatorProbe", "nope", AnimationCurve::Linear(0, 0, 1, 1)},
                   Curve("", AnimationCurve::Linear(0, 0, 1, 1))};
    auto& c = Controller({State("Grow", "grow")}, {}, {clip});
    Spawn(c);
    Frames(30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimatorProbe.nope"));
    EXPECT_NEAR(probe->value, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoStatesWhileTheNextAlreadyRuns) {
    auto low = Clip("low", 1.0f, true);
    // The arguments are start time, end time and value: this clip holds 0 and the other holds 10,
    // so the field directly shows the blend weight times ten.
    low.curves = {Curve("", AnimationCurve::Constant(0, 1, 0))};
    auto high = Clip("high", 1.0f, true);
    high.curves = {Curve("", AnimationCurve::Constant(0, 1, 10))};
    auto fade = Transition("Low", "High", {{"go", AnimatorConditionMode::If, 0}});
    fade.duration = 0.5f;
    auto& c = Controller({State("Low", "low"), State("High", "high")}, {fade}, {low, high},
                         {Parameter("go", AnimatorParameterType::Trigger)});
    Animator* a = Spawn(c);
    Frames(3);
    EXPECT_FLOAT_EQ(probe->value, 0.0f);

    a->SetTrigger("go");
    // This frame only begins the fade and adds no time to it, which is why the 15 frames that
    // follow count as exactly 0.25 s.
    Frame();  // the fade starts
    ASSERT_TRUE(a->IsInTransition(0));
    Frames(15);  // a quarter second into it
    // 0.25 s of a 0.5 s fade is a weight of 0.5, and 0 x 0.5 + 10 x 0.5 = 5.
    EXPECT_NEAR(probe->value, 5.0f, 1e-3f);
    EXPECT_TRUE(In(a, "Low"));
    AnimatorStateInfo next = a->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("High"));
    // The incoming state has run for 0.25 s of its one-second clip; it does not wait for the fade
    // to finish.
    EXPECT_NEAR(next.normalizedTime, 0.25f, 1e-4f);
    EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-3f);

    Frames(15);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(In(a, "High"));
    EXPECT_FLOAT_EQ(probe->value, 10.0f);
    // Once the fade is over there is no next state, and its hash reads 0.
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTest, CrossFadeFromCodeAndASecondLayerOverTheFirst) {
    auto low = Clip("low", 1.0f, true);
    low.curves = {Curve("", AnimationCurve::Constant(0, 1, 0))};
    auto high = Clip("high", 1.0f, true);
    high.curves = {Curve("", AnimationCurve::Constant(0, 1, 10))};
    auto& c = Controller({State("Low", "low"), State("High", "high")}, {}, {low, high});
    Animator* a = Spawn(c);
    // The duration is in seconds and the fade starts with the call, so 30 frames are exactly half
    // of it and no extra starting frame is needed.
    a->CrossFadeInFixedTime("High", 1.0f);
    Frames(30);
    EXPECT_NEAR(probe->value, 5.0f, 1e-3f);

    AnimatorLayer overlay;
    overlay.name = "Overlay";
    overlay.weight = 0.5f;
    // A state of the second layer may use a clip that the first layer uses too, since clips belong
    // to the controller.
    overlay.states = {State("Up", "high")};
    c.layers.push_back(overlay);
    c.layers[0].defaultState = "Low";
    // The layers were changed after the animator took the controller. Rebind takes them up and
    // starts again in Low, which also drops the unfinished fade.
    a->Rebind();
    Frame();
    EXPECT_NEAR(probe->value, 5.0f, 1e-3f);  // halfway from Low's 0 to the overlay's 10
    a->SetLayerWeight(a->GetLayerIndex("Overlay"), 1.0f);
    Frame();
    // At weight 1 the overlay covers the first layer completely, so nothing of Low's 0 is left.
    EXPECT_NEAR(probe->value, 10.0f, 1e-3f);
}

// ---- control and reports ----

TEST_F(AnimatorTest, PlayKeepsTheTimeOfTheStateAlreadyPlayingUnlessGivenOne) {
    auto& c = Controller({State("Idle", "idle"), State("Spin", "spin")}, {},
                         {Clip("idle", 1.0f, true), Clip("spin", 1.0f, true)});
    c.layers[0].states[1].tag = "Attack";
    Animator* a = Spawn(c);
    // Takes effect at once: the info on the next line already shows Spin although no frame has
    // run.
    a->Play("Spin");
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Spin"));
    // The name with its layer in front matches too. The fixture sets no layer name, so "Base
    // Layer" is the default.
    EXPECT_TRUE(info.IsName("Base Layer.Spin"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Spin"));
    EXPECT_TRUE(info.IsTag("Attack"));
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);

    Frames(30);
    // Half a second has passed. A call for the state already playing, with no time given, must
    // leave it at 0.5 and not restart it.
    a->Play("Spin");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // The second argument is the layer and the third a normalised time; giving one moves even the
    // state already playing.
    a->Play("Spin", 0, 0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // An unknown state is logged and otherwise ignored, so Spin goes on.
    a->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
    EXPECT_TRUE(In(a, "Spin"));
}

TEST_F(AnimatorTest, ParametersByNameAndIdAreTheSameAndWrongNamesAreReported) {
    auto& c = Controller(
        {State("Idle", "")}, {}, {},
        {Parameter("speed", AnimatorParameterType::Float), Parameter("lives", AnimatorParameterType::Int)});
    // Changed before Spawn, because an animator takes its starting values from these defaults when
    // it is given the controller.
    c.parameters[1].defaultInt = 3;
    Animator* a = Spawn(c);
    EXPECT_EQ(a->GetInteger("lives"), 3);
    a->SetFloat(Animator::StringToHash("speed"), 2.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 2.5f);
    a->SetInteger("lives", 7);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("lives")), 7);

    a->SetFloat("lives", 1.0f);  // an int, not a float
    // The setter of the wrong type changes nothing; the value is neither converted nor cleared.
    EXPECT_EQ(a->GetInteger("lives"), 7);
    a->SetBool("missing", true);
    a->SetBool("missing", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'lives' is a Int, not a Float"));
    // One warning for the wrong type and one for the missing name, although the missing name was
    // used twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// FNV-1a works byte by byte with unsigned 32-bit arithmetic, and the expected values are cast
// because ids are plain ints. Ids computed earlier stay valid only while these results hold. The
// static_assert needs the hash to work at compile time, and the last line shows that case matters.
TEST(AnimatorHash, IsStableFnv1a) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    static_assert(Animator::StringToHash("Jump") == AnimatorStringToHash("Jump"));
    EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("jump"));
}

// ---- data ----

TEST_F(AnimatorTest, ControllerLoadsFromJsonWithNamedModes) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder root{"animator-test"};
    root.Write("anim/Knife.json", R"({
        "type": "AnimatorController",
        "parameters": [{"name": "power", "type": "Float", "defaultFloat": 0.5}],
        "layers": [{
            "name": "Base Layer",
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "idle"}, {"name": "Throw", "clip": "throw", "tag": "Busy"}],
            "transitions": [{"from": "Idle", "to": "Throw", "duration": 0.1,
                             "conditions": [{"parameter": "power", "mode": "Greater", "threshold": 0.8}]}]
        }],
        "clips": [
            {"name": "idle", "length": 1, "loop": true},
            {"name": "throw", "length": 0.5,
             "curves": [{"path": "", "type": "AnimatorProbe", "field": "value", "curve": [[0, 0], [0.5, 1]]}],
             "events": [{"time": 0.25, "function": "Count", "argument": {"type": "Int", "intValue": 9}}]}
        ]
    })");
    const fs::path previous = Assets::root();
    // The asset root is shared by the whole program, so the old one is kept above and put back at
    // the end of the test.
    Assets::SetRoot(root.path());
    // The name is relative to the root and has no extension, while the file on disk ends in .json.
    auto* loaded = Assets::Load<AnimatorController>("anim/Knife");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Validate().empty());
    ASSERT_EQ(loaded->layers.size(), 1u);
    EXPECT_EQ(loaded->layers[0].transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(loaded->clips[1].events[0].argument.type, AnimationArgumentType::Int);

    // A scene names the component and the asset.
    const Json scene = Json::parse(R"({"roots": [{"name": "Knife", "components": [
        {"type": "AnimatorProbe"},
        {"type": "Animator", "controller": {"asset": "anim/Knife"}, "updateMode": "UnscaledTime", "speed": 2}
    ]}]})");
    std::vector<std::string> errors;
    // Problems found while building are collected in errors, so the test checks that list as well
    // as the returned result.
    ASSERT_TRUE(SceneLoader::BuildScene(scene, World::Get().activeScene(), "test.scene.json", &errors));
    EXPECT_TRUE(errors.empty());
    // Takes the last root object, which is the one just built.
    GameObject* knife = World::Get().activeScene()->GetRootGameObjects().back();
    auto* a = knife->GetComponent<Animator>();
    probe = knife->GetComponent<AnimatorProbe>();
    ASSERT_NE(a, nullptr);
    // The scene must end up with the very controller that Load returned, not a second copy of it.
    EXPECT_EQ(a->controller(), loaded);
    EXPECT_EQ(a->updateMode(), AnimatorUpdateMode::UnscaledTime);
    // The threshold is 0.8 and the loaded default is 0.5, so this is what lets Throw begin.
    a->SetFloat("power", 0.9f);
    // At double speed the frames give nearly 0.5 s of clip time. That is enough to finish the 0.1
    // s fade, making Throw the current state, and to pass the event at 0.25 once.
    Frames(15);  // at speed 2
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Busy"));
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Count 9"}));
    Assets::SetRoot(previous);
}

TEST_F(AnimatorTest, ValidateNamesWhatIsWrong) {
    // Holds four separate mistakes, the last being a transition with neither a condition nor an
    // exit time. No animator is spawned, as Validate works on the data alone.
    auto& c = Controller({State("Idle", "missingClip")},
                         {Transition("Idle", "Nowhere", {{"ghost", AnimatorConditionMode::If, 0}}),
                          Transition("Idle", "Idle")});
    auto problems = c.Validate();
    // Looks for a fragment in any of the messages, so their order and their exact wording around
    // it are free to change.
    auto has = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("no clip 'missingClip'"));
    EXPECT_TRUE(has("no state 'Nowhere'"));
    EXPECT_TRUE(has("no parameter 'ghost'"));
    EXPECT_TRUE(has("never fires"));
}

}  // namespace
