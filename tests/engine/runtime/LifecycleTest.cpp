/*
 * Drives a world and its player through short scripts and compares the calls that behaviours
 * receive with exact expected sequences. Recorder appends each callback to the shared `events` log
 * and then runs the action, if there is one, that a test stored in `hooks` for that call, which
 * lets a test change objects in the middle of a walk. Two case tables cover ordinary lifecycles
 * and lists changed while walked; the plain tests cover references, lookups, cloning, time,
 * application events, poses and render phase systems. The log and the hooks are globals, so the
 * fixtures that compare them clear both before a case acts.
 */
#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Calls in order of arrival as "<label>.<call>"; tests push markers such as "--" or "|" between
// them to fix what came before and after a point.
std::vector<std::string> events;
// Actions keyed "<label>.<call>", run once when that call is recorded.
std::map<std::string, std::function<void()>> hooks;
std::string nextLabel;  // the label of the next Recorder created

class Recorder : public Behaviour {
public:
    // Taking the label empties `nextLabel`, so a Recorder added later without one falls back on
    // its object's name instead of inheriting this label.
    Recorder() : label_(std::exchange(nextLabel, {})) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Unlike a hook, which is used up by one call, this runs on every Update, after the call has
    // been logged.
    std::function<void()> onUpdate;
    std::string label_;  // names it in the log; the object's name when empty

    static void Reflect(TypeBuilder<Recorder>& t) { t.Base<Behaviour>(); }

private:
    // Logs first and acts second, so calls caused by the hook land after the call that triggered
    // them.
    void Note(const char* what) {
        std::string key = (label_.empty() ? gameObject()->name() : label_) + "." + what;
        events.push_back(key);
        // Extracting takes the entry out of the map before it runs, so it cannot fire twice and
        // stays alive in a local even if it changes `hooks`. The hook may destroy this very
        // Recorder, so no member may be touched after it.
        auto hook = hooks.extract(key);
        if (!hook.empty()) hook.mapped()();
    }
};
REFLECT_TYPE(Recorder);

// The parent is set before the Recorder is added, so the component's first calls already see the
// object at its place in the tree.
GameObject* Make(const char* name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<Recorder>();
    return go;
}

// `expected` is the whole log, markers included: an extra call fails a case just as a missing one
// does.
struct LifecycleCase {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public testing_support::TestWorld, public ::testing::WithParamInterface<LifecycleCase> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Time::fixedDeltaTime = 1.0f / 60.0f;  // one fixed step a frame
        events.clear();
        // A hook that an earlier case left unused would otherwise fire here, since labels such as
        // "a" recur from case to case.
        hooks.clear();
    }
};

TEST_P(LifecycleTest, CallsInOrder) {
    GetParam().act();
    EXPECT_EQ(events, GetParam().expected);
}

// Equal to the fixed step set in SetUp. The FixedUpdate calls in the expected lists depend on the
// two matching, so change them together.
const float dt = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"AddComponentWakesAtOnceStartsNextFrame",
                      [] {
                          // The object is active, so Awake and OnEnable run inside AddComponent,
                          // before the marker. Start waits for the first frame, and FixedUpdate is
                          // first seen in the frame after Start.
                          Make("a");
                          events.push_back("--");
                          Player::Get().RunFrames(2, dt);
                      },
                      {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                       "a.Update", "a.LateUpdate"}},
        LifecycleCase{"ParentBeforeChildDepthFirst",
                      [] {
                          // With activation suspended the tree is built silently and then woken in
                          // a single walk. Otherwise p would wake inside Make, before c existed,
                          // and the order would say nothing about the walk.
                          World::Get().SuspendActivation();
                          auto* p = Make("p");
                          Make("c", p->transform());
                          World::Get().ResumeActivation();
                          World::Get().RefreshActivation(p);
                      },
                      {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
        LifecycleCase{"InstantiateCopiesAndWakesTheCopy",
                      [] {
                          auto* t = Make("t");
                          t->SetActive(false);
                          // Drops the original's own calls so that just the copy's remain. The
                          // copy's Recorder has no label and therefore logs under its object's
                          // name, "t(Clone)".
                          events.clear();
                          Instantiate(t)->SetActive(true);
                      },
                      {"t(Clone).Awake", "t(Clone).OnEnable"}},
        LifecycleCase{"InactiveObjectWakesOnFirstActivation",
                      [] {
                          auto* go = GameObject::Create("a");
                          // The object is inactive before the Recorder arrives, so AddComponent
                          // logs nothing and both calls come after the marker.
                          go->SetActive(false);
                          go->AddComponent<Recorder>();
                          events.push_back("--");
                          go->SetActive(true);
                      },
                      {"--", "a.Awake", "a.OnEnable"}},
        LifecycleCase{"DeactivateAndReactivateDoNotRestart",
                      [] {
                          auto* go = Make("a");
                          // This frame gets Start out of the way. The later steps then show that
                          // an inactive object logs nothing, and that reactivation brings OnEnable
                          // but neither a second Awake nor a second Start.
                          Player::Get().Step(dt);
                          events.clear();
                          go->SetActive(false);
                          Player::Get().Step(dt);
                          go->SetActive(true);
                          Player::Get().Step(dt);
                      },
                      {"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DisabledBehaviourGetsNoUpdates",
                      [] {
                          auto* go = Make("a");
                          Player::Get().Step(dt);
                          events.clear();
                          // Switches off the component while its object stays active; the step
                          // that follows must add nothing to the log.
                          go->GetComponent<Recorder>()->SetEnabled(false);
                          Player::Get().Step(dt);
                      },
                      {"a.OnDisable"}},
        LifecycleCase{"DisabledBeforeStartStartsWhenEnabled",
                      [] {
                          auto* go = Make("a");
                          go->GetComponent<Recorder>()->SetEnabled(false);
                          // A frame spent disabled does not use up Start: it comes in the first
                          // frame after enabling. That frame has no FixedUpdate, although it is
                          // the second one stepped, because the behaviour had not started yet.
                          Player::Get().Step(dt);
                          go->GetComponent<Recorder>()->SetEnabled(true);
                          Player::Get().Step(dt);
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                       "a.LateUpdate"}},
        LifecycleCase{"DestroyMidFrameEndsAtEndOfFrame",
                      [] {
                          auto* a = Make("a");
                          auto* b = Make("b");
                          Player::Get().Step(dt);
                          events.clear();
                          // Held as a Ref because the action runs again in the second step, when b
                          // is gone: the Ref then reads as none, where a raw pointer would dangle.
                          // In the first step b still gets its Update and LateUpdate, and its
                          // OnDisable and OnDestroy follow the last LateUpdate.
                          a->GetComponent<Recorder>()->onUpdate = [b = Ref<GameObject>(b)] { Destroy(b); };
                          Player::Get().Step(dt);
                          Player::Get().Step(dt);
                      },
                      {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                       "b.OnDisable", "b.OnDestroy", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DestroyImmediateInsideUpdateSkipsTheRest",
                      [] {
                          auto* a = Make("a");
                          auto* b = Make("b");
                          Player::Get().Step(dt);
                          events.clear();
                          // The immediate form ends b inside a's Update, so b's own Update and
                          // LateUpdate of the same frame are dropped.
                          a->GetComponent<Recorder>()->onUpdate = [b = Ref<GameObject>(b)] { DestroyImmediate(b); };
                          Player::Get().Step(dt);
                      },
                      {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}},
        LifecycleCase{"SceneUnloadDisablesAndDestroys",
                      [] {
                          auto* scene = World::Get().CreateScene("Level");
                          // Created straight in the new scene, so that destroying the scene takes
                          // the object with it.
                          auto* go = GameObject::Create("a", scene);
                          go->AddComponent<Recorder>();
                          events.clear();
                          World::Get().DestroyScene(scene);
                      },
                      {"a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"DestroyedComponentLeavesObject",
                      [] {
                          auto* go = Make("a");
                          events.clear();
                          // Destroys the component and not its object; the frame after it must log
                          // no further call.
                          DestroyImmediate(go->GetComponent<Recorder>());
                          Player::Get().Step(dt);
                      },
                      {"a.OnDisable", "a.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

class WorldTest : public testing_support::TestWorld {};

// The Transform is destroyed along with its object, so a reference to either one reads as none
// once the frame has ended.
TEST_F(WorldTest, HandleToDestroyedObjectReadsAsNone) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Ref<Transform> transform(go->transform());
    Destroy(go);
    EXPECT_TRUE(ref) << "Destroy waits for the end of the frame";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transform);
}

TEST_F(WorldTest, DestroyWithDelayWaitsForGameTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Destroy(ref.get(), 0.5f);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(ref);
    // 40 frames make 0.67 s of game time, past the delay of 0.5 s.
    Frames(20);
    EXPECT_FALSE(ref);
}

// Disabling a component does not hide it from lookups, but deactivating its object does, unless
// the caller passes true to include inactive ones.
TEST_F(WorldTest, LookupsFindDisabledComponentsAndHonourInactiveChildren) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* r = child->AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
    // The search upwards begins at the object itself, so it finds the child's own Transform and
    // not the root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(true), child->transform());
}

// Holds a reference of each kind that cloning must tell apart: into the copied tree, out of it,
// and to the component itself. The test sets `speed` to 7 because a copy left at the default of 1
// would then be noticed.
struct Holder : Behaviour {
    Ref<GameObject> inside;
    Ref<Transform> outside;
    Ref<Holder> self;
    float speed = 1;
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Base<Behaviour>().Field("inside", &Holder::inside).Field("outside", &Holder::outside).Field("self", &Holder::self)
            .Field("speed", &Holder::speed);
    }
};
REFLECT_TYPE(Holder);

TEST_F(WorldTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOthers) {
    auto* outsider = GameObject::Create("outsider");
    auto* original = GameObject::Create("original");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(original->transform());
    auto* h = original->AddComponent<Holder>();
    h->inside = child;
    h->outside = outsider->transform();
    h->self = h;
    h->speed = 7;

    auto* copy = Instantiate(original);
    auto* ch = copy->GetComponent<Holder>();
    // Stops the test here, as the lines below read through `ch`.
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch, h);
    // The reference must lead to the copy's own child; pointing at the original's child would tie
    // the two trees together.
    EXPECT_EQ(ch->inside.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(ch->outside.get(), outsider->transform());
    EXPECT_EQ(ch->self.get(), ch);
    EXPECT_EQ(ch->speed, 7);
    EXPECT_EQ(copy->name(), "original(Clone)");
}

TEST_F(WorldTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Time::timeScale = 0;
    Frames(60);
    EXPECT_EQ(Time::time, 0);
    // 60 frames of 1/60 s add up to 1 s only within rounding, hence the tolerance. Game time is
    // compared exactly because adding zeros leaves it at zero.
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-4);
    EXPECT_EQ(Time::frameCount, 60);
}

// A frame of 1 s is cut to 0.1 s for game time, while the unscaled delta keeps the full second.
TEST_F(WorldTest, DeltaIsCappedByMaximumDeltaTime) {
    Time::maximumDeltaTime = 0.1f;
    Frame(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f);
}

// Turns each flag into a word, so one list shows both which event came and with what value: false
// focus reads "blur", true pause reads "pause".
struct FocusRecorder : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};
REFLECT_TYPE(FocusRecorder);

TEST_F(WorldTest, ApplicationEventsReachBehaviours) {
    auto* f = GameObject::Create("a")->AddComponent<FocusRecorder>();
    Player::Get().SetFocus(false);
    Player::Get().SetFocus(true);
    Player::Get().SetPaused(true);
    Player::Get().Quit();
    EXPECT_EQ(f->seen, (std::vector<std::string>{"blur", "focus", "pause", "quit"}));
    // The player is shared by the tests, so the pause is undone before the next one. It comes
    // after the comparison because it would add "resume" to the list.
    Player::Get().SetPaused(false);
}

TEST_F(WorldTest, ReparentingKeepsWorldPose) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetPosition({1, 2, 3});
    // The turned parent makes the check meaningful: keeping b in place needs the rotation undone
    // as well as the offset of (4, -2, -3).
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    b->transform()->SetPosition({5, 0, 0});
    b->transform()->SetParent(a->transform(), true);
    EXPECT_TRUE(b->transform()->position() == Vector3(5, 0, 0));
    // Moving a by 1 along x carries b from 5 to 6, which shows that b really follows its new
    // parent.
    a->transform()->SetPosition({2, 2, 3});
    EXPECT_TRUE(b->transform()->position() == Vector3(6, 0, 0));
    // Only a is left as a root, so b has been taken off the scene's root list.
    EXPECT_EQ(World::Get().activeScene()->rootCount(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Both fields start at values the test does not expect, 99 and true, so a callback that never ran
// fails the check.
struct LooksDown : Behaviour {
    size_t childrenSeenInAwake = 99;
    bool childActiveInDisable = true;
    // Called without the flag for inactive objects, so a count of 1 shows that the child already
    // reads as active before its own Awake has run.
    void Awake() override { childrenSeenInAwake = GetComponentsInChildren<Recorder>().size(); }
    void OnDisable() override {
        childActiveInDisable = transform()->GetChild(0)->gameObject()->activeInHierarchy();
    }
};
REFLECT_TYPE(LooksDown);

TEST_F(WorldTest, WholeSubtreeReadsActiveDuringAwakeAndInactiveDuringDisable) {
    // The child must exist before the parent wakes; without the suspension, Awake would run inside
    // AddComponent and count no children.
    World::Get().SuspendActivation();
    auto* parent = GameObject::Create("p");
    auto* looker = parent->AddComponent<LooksDown>();
    Make("c", parent->transform());
    World::Get().ResumeActivation();
    World::Get().RefreshActivation(parent);
    EXPECT_EQ(looker->childrenSeenInAwake, 1u);
    parent->SetActive(false);
    EXPECT_FALSE(looker->childActiveInDisable);
}

}  // namespace
}  // namespace engine

// Lists that change while the world walks them: a call that reparents, destroys,
// removes or adds must neither skip nor repeat the calls of the others.
namespace engine {
namespace {

enum class Trigger { Activate, Deactivate, Destroy };

// `hook` has to name a call that the trigger really causes; the test fails when the action is
// still waiting at the end.
struct ChangeCase {
    const char* name;
    Trigger trigger;
    const char* hook;  // "<label>.<call>" that acts
    std::function<void()> act;
    // Calls in order (A Awake, E OnEnable, D OnDisable, X OnDestroy), then "|" and
    // the Update calls of the next frame.
    const char* expected;
};

// Uses the same label rule as Recorder::Note, so the names in the log work here too. Inactive
// objects are included because hooks look things up while the tree is going to sleep or has not
// woken yet. Returns null when no Recorder matches.
Recorder* Find(const std::string& label) {
    for (auto* r : FindObjectsOfType<Recorder>(true))
        if ((r->label_.empty() ? r->gameObject()->name() : r->label_) == label) return r;
    return nullptr;
}
// The label must belong to a living Recorder: the null that Find returns for an unknown one is
// dereferenced here.
GameObject* Object(const std::string& label) { return Find(label)->gameObject(); }
// The label is handed over through the global because AddComponent takes no constructor arguments;
// nothing may create another Recorder between the two lines. Labels tell apart several Recorders
// on one object, which would otherwise all log its name.
Recorder* AddRecorder(GameObject* go, std::string label) {
    nextLabel = std::move(label);
    return go->AddComponent<Recorder>();
}

// "p" holds p1, p2, p3 and has the children a, b, c.
GameObject* BuildTree() {
    // Nothing has woken when this returns: resuming does not wake what was built meanwhile, so the
    // caller must call RefreshActivation on the result.
    World::Get().SuspendActivation();
    auto* p = GameObject::Create("p");
    for (const char* label : {"p1", "p2", "p3"}) AddRecorder(p, label);
    for (const char* name : {"a", "b", "c"}) Make(name, p->transform());
    World::Get().ResumeActivation();
    return p;
}

// Shortens a log for comparison: p1.Awake, p1.Start, "|", p1.Update becomes "p1.A | p1.U". Calls
// without a short name, such as Start, FixedUpdate and LateUpdate, are left out.
std::string Summary(const std::vector<std::string>& log) {
    static const std::map<std::string, std::string> shortNames = {
        {"Awake", "A"}, {"OnEnable", "E"}, {"OnDisable", "D"}, {"OnDestroy", "X"}, {"Update", "U"}};
    std::ostringstream out;
    for (const auto& e : log) {
        if (e == "|") {
            out << (out.tellp() > 0 ? " |" : "|");
            continue;
        }
        // Splits at the first dot, so a label must not contain one.
        auto dot = e.find('.');
        auto it = shortNames.find(e.substr(dot + 1));
        if (it == shortNames.end()) continue;
        out << (out.tellp() > 0 ? " " : "") << e.substr(0, dot) << "." << it->second;
    }
    return out.str();
}

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ListChangeTest : public testing_support::TestWorld, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        events.clear();
        hooks.clear();
    }
    void TearDown() override {
        // Emptied before the world goes down, so that an action that never ran cannot fire from a
        // call logged during the teardown.
        hooks.clear();
        TestWorld::TearDown();
    }
};

// Builds the tree, lets the trigger start a walk over it, and has the hook change the tree from
// inside that walk. The frame run afterwards shows who is still updated.
TEST_P(ListChangeTest, EveryOtherCallStillRunsOnce) {
    const auto& c = GetParam();
    GameObject* p = BuildTree();
    // To be put to sleep or destroyed, the tree must first be awake. It is woken and run for one
    // frame, and those calls are dropped from the log.
    if (c.trigger != Trigger::Activate) {
        World::Get().RefreshActivation(p);
        Frame();
        events.clear();
    }
    hooks[c.hook] = c.act;
    switch (c.trigger) {
        case Trigger::Activate: World::Get().RefreshActivation(p); break;
        case Trigger::Deactivate: p->SetActive(false); break;
        case Trigger::Destroy: DestroyImmediate(p); break;
    }
    events.push_back("|");
    Frame();
    EXPECT_EQ(Summary(events), c.expected);
    // Note removes a hook when it fires, so an entry left here means a mistyped key or a call that
    // did not happen.
    EXPECT_TRUE(hooks.empty()) << "the acting call never ran";
}

// The undisturbed result: p's components in the order they were added, then the children in order,
// with each Awake followed directly by its own OnEnable.
const char* const woken = "p1.A p1.E p2.A p2.E p3.A p3.E a.A a.E b.A b.E c.A c.E | p1.U p2.U p3.U a.U b.U c.U";
// Nothing follows the bar, as a sleeping tree gets no Update in the next frame.
const char* const disabled = "p1.D p2.D p3.D a.D b.D c.D |";
// Every OnDisable in the tree comes before the first OnDestroy.
const char* const destroyed = "p1.D p2.D p3.D a.D b.D c.D p1.X p2.X p3.X a.X b.X c.X |";

void ToRoot(const char* label) { Object(label)->transform()->SetParent(nullptr); }
// What gets logged depends on how far the object had come: b gets no call at all if it never woke,
// A then X if destroyed inside its own Awake, and D before X once it was enabled.
void DestroyObject(const char* label) { DestroyImmediate(Object(label)); }
// Removes just the component; the object and its other Recorders go on receiving calls.
void RemoveRecorder(const char* label) { DestroyImmediate(Find(label)); }
// p1 sits on p, so p4 joins the list being walked. Added in p1's Awake it wakes at once, before
// p1's OnEnable, and updates last. Added in OnDisable or OnDestroy it gets no call, since p is no
// longer active.
void AddP4() { AddRecorder(Object("p1"), "p4"); }

// The cases for OnDestroy all expect the same log: once the tree is being destroyed, moving,
// destroying, removing or adding something must neither add a call nor lose one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListChangeTest,
    ::testing::Values(
        ChangeCase{"ReparentSelfInAwake", Trigger::Activate, "a.Awake", [] { ToRoot("a"); }, woken},
        ChangeCase{"ReparentSelfInOnEnable", Trigger::Activate, "a.OnEnable", [] { ToRoot("a"); }, woken},
        ChangeCase{"ReparentNextSiblingInAwake", Trigger::Activate, "a.Awake", [] { ToRoot("b"); },
                   "p1.A p1.E p2.A p2.E p3.A p3.E a.A b.A b.E a.E c.A c.E | p1.U p2.U p3.U a.U b.U c.U"},
        ChangeCase{"DestroySelfInAwake", Trigger::Activate, "a.Awake", [] { DestroyObject("a"); },
                   "p1.A p1.E p2.A p2.E p3.A p3.E a.A a.X b.A b.E c.A c.E | p1.U p2.U p3.U b.U c.U"},
        ChangeCase{"DestroySelfInOnEnable", Trigger::Activate, "a.OnEnable", [] { DestroyObject("a"); },
                   "p1.A p1.E p2.A p2.E p3.A p3.E a.A a.E a.D a.X b.A b.E c.A c.E | p1.U p2.U p3.U b.U c.U"},
        ChangeCase{"DestroyNextSiblingInAwake", Trigger::Activate, "a.Awake", [] { DestroyObject("b"); },
                   "p1.A p1.E p2.A p2.E p3.A p3.E a.A a.E c.A c.E | p1.U p2.U p3.U a.U c.U"},
        ChangeCase{"DestroyPreviousSiblingInAwake", Trigger::Activate, "b.Awake", [] { DestroyObject("a"); },
                   "p1.A p1.E p2.A p2.E p3.A p3.E a.A a.E b.A a.D a.X b.E c.A c.E | p1.U p2.U p3.U b.U c.U"},
        ChangeCase{"RemoveComponentInAwake", Trigger::Activate, "p1.Awake", [] { RemoveRecorder("p1"); },
                   "p1.A p1.X p2.A p2.E p3.A p3.E a.A a.E b.A b.E c.A c.E | p2.U p3.U a.U b.U c.U"},
        ChangeCase{"RemoveComponentInOnEnable", Trigger::Activate, "p1.OnEnable", [] { RemoveRecorder("p1"); },
                   "p1.A p1.E p1.D p1.X p2.A p2.E p3.A p3.E a.A a.E b.A b.E c.A c.E | p2.U p3.U a.U b.U c.U"},
        ChangeCase{"AddComponentInAwake", Trigger::Activate, "p1.Awake", AddP4,
                   "p1.A p4.A p4.E p1.E p2.A p2.E p3.A p3.E a.A a.E b.A b.E c.A c.E | p1.U p2.U p3.U a.U b.U c.U "
                   "p4.U"},
        ChangeCase{"ReparentSelfInOnDisable", Trigger::Deactivate, "a.OnDisable", [] { ToRoot("a"); },
                   "p1.D p2.D p3.D a.D a.E b.D c.D | a.U"},
        ChangeCase{"DestroySelfInOnDisable", Trigger::Deactivate, "a.OnDisable", [] { DestroyObject("a"); },
                   "p1.D p2.D p3.D a.D a.X b.D c.D |"},
        ChangeCase{"DestroyNextSiblingInOnDisable", Trigger::Deactivate, "a.OnDisable", [] { DestroyObject("b"); },
                   "p1.D p2.D p3.D a.D b.D b.X c.D |"},
        ChangeCase{"RemoveComponentInOnDisable", Trigger::Deactivate, "p1.OnDisable", [] { RemoveRecorder("p1"); },
                   "p1.D p1.X p2.D p3.D a.D b.D c.D |"},
        ChangeCase{"AddComponentInOnDisable", Trigger::Deactivate, "p1.OnDisable", AddP4, disabled},
        ChangeCase{"ReparentSelfInOnDestroy", Trigger::Destroy, "a.OnDestroy", [] { ToRoot("a"); }, destroyed},
        ChangeCase{"DestroySelfInOnDestroy", Trigger::Destroy, "a.OnDestroy", [] { DestroyObject("a"); }, destroyed},
        ChangeCase{"DestroyNextSiblingInOnDestroy", Trigger::Destroy, "a.OnDestroy", [] { DestroyObject("b"); },
                   destroyed},
        ChangeCase{"DestroyPreviousSiblingInOnDestroy", Trigger::Destroy, "b.OnDestroy", [] { DestroyObject("a"); },
                   destroyed},
        ChangeCase{"RemoveComponentInOnDestroy", Trigger::Destroy, "p1.OnDestroy", [] { RemoveRecorder("p1"); },
                   destroyed},
        ChangeCase{"RemoveNextComponentInOnDestroy", Trigger::Destroy, "p1.OnDestroy", [] { RemoveRecorder("p2"); },
                   destroyed},
        ChangeCase{"AddComponentInOnDestroy", Trigger::Destroy, "p1.OnDestroy", AddP4, destroyed}),
    [](const auto& info) { return std::string(info.param.name); });

// Systems removed or added while their phase runs.
class SystemChangeTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        // The player outlives the test and the stored actions refer to its locals, so whatever was
        // added must go. The list can include ids a test has already removed.
        for (auto id : ids) Player::Get().RemoveSystem(id);
        TestWorld::TearDown();
    }
    // `place` 0 to 3: the render phase's entries in their order.
    Player::SystemId Add(const char* name, int place, std::function<void()> extra = {}) {
        // `place` is an index into this table and is not checked.
        constexpr FrameOrder kPlaces[] = {FrameOrder::WarplineCulling, FrameOrder::RenderCulling,
                                          FrameOrder::Canvases, FrameOrder::RenderFrame};
        auto id = Player::Get().AddSystem(kPlaces[place], [name, extra] {
            // Noted before the extra action, so a system that removes itself still appears for
            // that run.
            ran.push_back(name);
            if (extra) extra();
        });
        ids.push_back(id);
        return id;
    }
    std::vector<Player::SystemId> ids;
    // Static, so it keeps its contents from one test to the next; each test clears it first.
    static inline std::vector<std::string> ran;
};

TEST_F(SystemChangeTest, RemovingItselfSkipsNoOther) {
    ran.clear();
    Player::SystemId first = 0;
    // Captured by reference because the id is known only when Add returns; the action runs later,
    // inside Frame.
    first = Add("s1", 1, [&] { Player::Get().RemoveSystem(first); });
    Add("s2", 2);
    Add("s3", 3);
    Frame();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"s1", "s2", "s3", "s2", "s3"}));
}

TEST_F(SystemChangeTest, RemovingAnEarlierOneSkipsNoLaterOne) {
    ran.clear();
    auto first = Add("s1", 1);
    // s1 has already run when it is removed, so it is missing only from the second frame, and s3
    // must still run in the first.
    Add("s2", 2, [&] { Player::Get().RemoveSystem(first); });
    Add("s3", 3);
    Frame();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"s1", "s2", "s3", "s2", "s3"}));
}

TEST_F(SystemChangeTest, RemovingALaterOneStopsItAtOnce) {
    ran.clear();
    Player::SystemId third = 0;
    Add("s1", 1, [&] { Player::Get().RemoveSystem(third); });
    Add("s2", 2);
    // Assigned after s1 was added but before the frame runs, so s1's action sees the real id and
    // s3 never gets a turn.
    third = Add("s3", 3);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"s1", "s2"}));
}

TEST_F(SystemChangeTest, AddedDuringThePhaseRunsFromTheNextOne) {
    ran.clear();
    bool added = false;
    Add("s1", 1, [&] {
        // s1 runs in both frames, and the exchange lets it add s0 just once. s0 has an earlier
        // place than s1, so it leads the second frame instead of running late in the first.
        if (!std::exchange(added, true)) Add("s0", 0);
    });
    Add("s2", 2);
    Frame();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"s1", "s2", "s0", "s1", "s2"}));
}

}  // namespace
}  // namespace engine
