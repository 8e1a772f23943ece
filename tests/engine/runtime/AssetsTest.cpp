// Releasing cached templates that nothing holds any more.
#include "engine/runtime/Assets.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Instantiate.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/World.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct UnloadTuning : ScriptableObject {
    // Filled through reflection from the "prefab" key of the JSON, where an asset path stands for
    // the template.
    Ref<GameObject> prefab;
    static void Reflect(TypeBuilder<UnloadTuning>& t) { t.Base<ScriptableObject>().Field("prefab", &UnloadTuning::prefab); }
};
REFLECT_TYPE(UnloadTuning);

// Has one handle of each kind: to a whole object, to a transform and to another component. The
// tests use it both inside templates and as an outside holder.
struct UnloadHolder : Behaviour {
    Ref<GameObject> held;
    Ref<Transform> inside;
    Ref<UnloadHolder> part;
    static void Reflect(TypeBuilder<UnloadHolder>& t) {
        t.Base<Behaviour>()
            .Field("held", &UnloadHolder::held)
            .Field("inside", &UnloadHolder::inside)
            .Field("part", &UnloadHolder::part);
    }
};
// Registers the type so that the JSON templates can name it in their "type" field.
REFLECT_TYPE(UnloadHolder);

class AssetsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Assets::SetRoot(root);
        // A template that refers to its own parts, and one that refers to another template.
        temp.Write("templates/Inner.json", R"({"components": [{"type": "UnloadHolder", "part": {"ref": "p"},
            "inside": {"ref": "c"}}], "children": [{"name": "Child", "id": "c",
            "components": [{"type": "UnloadHolder", "id": "p"}]}]})");
        // Outer names Inner by its path, so loading Outer also loads Inner and holds it.
        temp.Write("templates/Outer.json", R"({"components": [{"type": "UnloadHolder", "held": {"asset": "templates/Inner"}}]})");
        temp.Write("tuning/Pickup.json", R"({"type": "UnloadTuning", "prefab": {"asset": "templates/Inner"}})");
    }
    void TearDown() override {
        Assets::SetRoot(Assets::DefaultRoot());
        TestWorld::TearDown();
    }
    // Watches an object without holding it.
    static std::weak_ptr<ObjectState> Watch(const Object* o) { return o->lifetime(); }
    // An object counts as gone when its state has been freed, or when something still keeps the
    // state but it is marked dead. Testing expired first keeps lock() from being read through
    // null.
    static bool Gone(const std::weak_ptr<ObjectState>& w) { return w.expired() || !w.lock()->alive; }

    testing_support::TempFolder temp{"knife-assets"};
    // Initialised from temp, so it must stay declared after it.
    const std::filesystem::path root = temp.path();
};

// Templates that include themselves, directly, through another, or through an asset field.
TEST_F(AssetsTest, ATemplateThatIncludesItselfIsReportedWithTheFilesOfTheCycle) {
    temp.Write("templates/Self.json", R"({"children": [{"template": "templates/Self"}]})");
    temp.Write("templates/A.json", R"({"children": [{"name": "B", "template": "templates/B"}]})");
    temp.Write("templates/B.json", R"({"children": [{"template": "templates/A"}]})");
    temp.Write("templates/Field.json", R"({"components": [{"type": "UnloadHolder", "held": {"asset": "templates/Field"}}]})");
    // Builds the full path in the form the error message uses.
    auto file = [this](const char* name) { return (root / "templates" / name).string(); };
    struct Case {
        const char* load;
        std::string cycle;
    };
    // A report begins at the template being loaded and follows the includes until a file comes
    // round again. The same pair of files therefore reads A, B, A or B, A, B depending on where
    // the load began.
    const std::vector<Case> cases{
        {"templates/Self", file("Self.json") + " includes " + file("Self.json")},
        {"templates/A", file("A.json") + " includes " + file("B.json") + ", which includes " + file("A.json")},
        {"templates/B", file("B.json") + " includes " + file("A.json") + ", which includes " + file("B.json")},
        {"templates/Field", file("Field.json") + " includes " + file("Field.json")},
    };
    for (const auto& c : cases) {
        log.Clear();
        // Loading A also reads B, so without clearing the cache B could be answered from there and
        // its cycle never met from its own side. Clearing the log keeps one case's message from
        // satisfying the next.
        Assets::Clear();
        EXPECT_NE(Assets::LoadTemplate(c.load), nullptr) << c.load << ": the rest of the template loads";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "a template includes itself: " + c.cycle)) << c.load;
    }
}

TEST_F(AssetsTest, ASceneOfATemplateCycleLoadsWithTheCycleReported) {
    temp.Write("templates/A.json", R"({"children": [{"template": "templates/B"}]})");
    temp.Write("templates/B.json", R"({"children": [{"template": "templates/A"}]})");
    std::vector<std::string> errors;
    Json data = Json::parse(R"({"roots": [{"name": "Kept"}, {"template": "templates/A"}]})");
    Scene* scene = World::Get().CreateScene("Cycle");
    SceneLoader::BuildScene(data, scene, "Cycle.scene.json", &errors);
    ASSERT_FALSE(scene->GetRootGameObjects().empty());
    EXPECT_EQ(scene->GetRootGameObjects()[0]->name(), "Kept") << "the rest of the scene loads";
    // The report starts at the first template of the cycle and not at the scene, which is not part
    // of it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a template includes itself: " + (root / "templates/A.json").string() +
                                                  " includes " + (root / "templates/B.json").string() +
                                                  ", which includes " + (root / "templates/A.json").string()));
}

TEST_F(AssetsTest, ATemplateNobodyHoldsIsDestroyedAndReadAgainOnTheNextLoad) {
    GameObject* inner = Assets::LoadTemplate("templates/Inner");
    ASSERT_NE(inner, nullptr);
    auto watch = Watch(inner);
    // The raw pointer does not hold the template, and neither do the template's references to its
    // own child and component. If those counted, Inner would keep itself loaded for ever. From
    // here on inner must not be used.
    Assets::UnloadUnusedAssets();
    EXPECT_TRUE(Gone(watch));
    GameObject* again = Assets::LoadTemplate("templates/Inner");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Assets::PathOf(again), "templates/Inner");
    EXPECT_EQ(again->GetComponent<UnloadHolder>()->inside.get(), again->transform()->Find("Child"))
        << "the fresh copy's own references are whole";
}

TEST_F(AssetsTest, AHandleToTheTemplateOrAnyPartOfItKeepsIt) {
    GameObject* inner = Assets::LoadTemplate("templates/Inner");
    auto watch = Watch(inner);
    auto* holder = GameObject::Create("Holder")->AddComponent<UnloadHolder>();

    // Holds only a component on the child, which must be enough to keep the whole template, root
    // included.
    holder->part = inner->transform()->Find("Child")->gameObject()->GetComponent<UnloadHolder>();
    Assets::UnloadUnusedAssets();
    EXPECT_FALSE(Gone(watch)) << "a component inside it is held";
    EXPECT_EQ(Assets::LoadTemplate("templates/Inner"), inner) << "still the cached one";

    holder->part = nullptr;
    holder->held = inner;
    Assets::UnloadUnusedAssets();
    EXPECT_FALSE(Gone(watch)) << "the root is held";

    // A handle counts only while the object it sits in is alive, so destroying the holder releases
    // the template without the field being cleared.
    DestroyImmediate(holder->gameObject());
    Assets::UnloadUnusedAssets();
    EXPECT_TRUE(Gone(watch)) << "its holder is gone";
}

TEST_F(AssetsTest, ATemplateHeldOnlyByAnUnusedTemplateGoesWithIt) {
    GameObject* outer = Assets::LoadTemplate("templates/Outer");
    ASSERT_NE(outer, nullptr);
    // Watched through a weak pointer, so the test itself does not become the holder that keeps
    // Inner loaded.
    auto inner = Watch(outer->GetComponent<UnloadHolder>()->held.get());
    auto watchOuter = Watch(outer);
    // A handle in a local variable, outside any component, holds a template just as well.
    Ref<GameObject> keep(outer);
    Assets::UnloadUnusedAssets();
    EXPECT_FALSE(Gone(inner)) << "held by a template that is held";

    keep = nullptr;
    // One call must remove both: the handle inside an unused template does not count as a holder,
    // so Inner need not wait for a second round.
    Assets::UnloadUnusedAssets();
    EXPECT_TRUE(Gone(watchOuter));
    EXPECT_TRUE(Gone(inner));
}

TEST_F(AssetsTest, TuningAssetsStayAndKeepTheTemplatesTheyReferTo) {
    auto* tuning = Assets::Load<UnloadTuning>("tuning/Pickup");
    ASSERT_NE(tuning, nullptr);
    auto inner = Watch(tuning->prefab.get());
    // Nothing holds the tuning asset but a raw pointer, and still it stays. Its prefab field
    // therefore counts as a live holder of Inner.
    Assets::UnloadUnusedAssets();
    EXPECT_EQ(Assets::Load<UnloadTuning>("tuning/Pickup"), tuning);
    EXPECT_FALSE(Gone(inner));
    EXPECT_EQ(Assets::LoadTemplate("templates/Inner"), tuning->prefab.get());
}

TEST_F(AssetsTest, CopiesOfATemplateDoNotHoldIt) {
    GameObject* inner = Assets::LoadTemplate("templates/Inner");
    auto watch = Watch(inner);
    // The copy's references are turned to its own child and component. Had they still pointed into
    // the template, they would have kept it loaded, or been left dead once it went.
    GameObject* copy = Instantiate(inner);
    Assets::UnloadUnusedAssets();
    EXPECT_TRUE(Gone(watch));
    ASSERT_TRUE(copy->IsAlive());
    EXPECT_EQ(copy->GetComponent<UnloadHolder>()->inside.get(), copy->transform()->Find("Child"));
}

}  // namespace
}  // namespace engine
