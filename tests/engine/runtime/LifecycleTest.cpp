#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

std::vector<std::string> events;

class Recorder : public Behaviour {
public:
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

    std::function<void()> onUpdate;

    static void Reflect(TypeBuilder<Recorder>& t) { t.Base<Behaviour>(); }

private:
    void Note(const char* what) { events.push_back(gameObject()->name() + "." + what); }
};
REFLECT_TYPE(Recorder);

GameObject* Make(const char* name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<Recorder>();
    return go;
}

struct LifecycleCase {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
};

class LifecycleTest : public testing_support::TestWorld, public ::testing::WithParamInterface<LifecycleCase> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Time::fixedDeltaTime = 1.0f / 60.0f;  // one fixed step a frame
        events.clear();
    }
};

TEST_P(LifecycleTest, CallsInOrder) {
    GetParam().act();
    EXPECT_EQ(events, GetParam().expected);
}

const float dt = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"AddComponentWakesAtOnceStartsNextFrame",
                      [] {
                          Make("a");
                          events.push_back("--");
                          Player::Get().RunFrames(2, dt);
                      },
                      {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                       "a.Update", "a.LateUpdate"}},
        LifecycleCase{"ParentBeforeChildDepthFirst",
                      [] {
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
                          events.clear();
                          Instantiate(t)->SetActive(true);
                      },
                      {"t(Clone).Awake", "t(Clone).OnEnable"}},
        LifecycleCase{"InactiveObjectWakesOnFirstActivation",
                      [] {
                          auto* go = GameObject::Create("a");
                          go->SetActive(false);
                          go->AddComponent<Recorder>();
                          events.push_back("--");
                          go->SetActive(true);
                      },
                      {"--", "a.Awake", "a.OnEnable"}},
        LifecycleCase{"DeactivateAndReactivateDoNotRestart",
                      [] {
                          auto* go = Make("a");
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
                          go->GetComponent<Recorder>()->SetEnabled(false);
                          Player::Get().Step(dt);
                      },
                      {"a.OnDisable"}},
        LifecycleCase{"DisabledBeforeStartStartsWhenEnabled",
                      [] {
                          auto* go = Make("a");
                          go->GetComponent<Recorder>()->SetEnabled(false);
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
                          a->GetComponent<Recorder>()->onUpdate = [b] { Destroy(b); };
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
                          a->GetComponent<Recorder>()->onUpdate = [b] { DestroyImmediate(b); };
                          Player::Get().Step(dt);
                      },
                      {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}},
        LifecycleCase{"SceneUnloadDisablesAndDestroys",
                      [] {
                          auto* scene = World::Get().CreateScene("Level");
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
                          DestroyImmediate(go->GetComponent<Recorder>());
                          Player::Get().Step(dt);
                      },
                      {"a.OnDisable", "a.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

class WorldTest : public testing_support::TestWorld {};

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
    Frames(20);
    EXPECT_FALSE(ref);
}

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
    EXPECT_EQ(child->GetComponentInParent<Transform>(true), child->transform());
}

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
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch, h);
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
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-4);
    EXPECT_EQ(Time::frameCount, 60);
}

TEST_F(WorldTest, DeltaIsCappedByMaximumDeltaTime) {
    Time::maximumDeltaTime = 0.1f;
    Frame(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f);
}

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
    Player::Get().SetPaused(false);
}

TEST_F(WorldTest, ReparentingKeepsWorldPose) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetPosition({1, 2, 3});
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    b->transform()->SetPosition({5, 0, 0});
    b->transform()->SetParent(a->transform(), true);
    EXPECT_TRUE(b->transform()->position() == Vector3(5, 0, 0));
    a->transform()->SetPosition({2, 2, 3});
    EXPECT_TRUE(b->transform()->position() == Vector3(6, 0, 0));
    EXPECT_EQ(World::Get().activeScene()->rootCount(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct LooksDown : Behaviour {
    size_t childrenSeenInAwake = 99;
    bool childActiveInDisable = true;
    void Awake() override { childrenSeenInAwake = GetComponentsInChildren<Recorder>().size(); }
    void OnDisable() override {
        childActiveInDisable = transform()->GetChild(0)->gameObject()->activeInHierarchy();
    }
};
REFLECT_TYPE(LooksDown);

TEST_F(WorldTest, WholeSubtreeReadsActiveDuringAwakeAndInactiveDuringDisable) {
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
