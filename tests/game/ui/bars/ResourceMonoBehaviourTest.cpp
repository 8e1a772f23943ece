// A template held until first needed: one instance however often it is asked for, released
// and gone after Unload.
#include "game/ui/bars/ResourceMonoBehaviour.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "game/core/ScriptableResource.h"
#include "game/ui/bars/IResourceMonoBehaviour.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Content that counts its releases. The counter is static because the test reads it after Unload,
// when the instance is gone.
class ReleasingContent : public engine::Behaviour, public IResourceMonoBehaviour {
public:
    static inline int unloads = 0;
    void Unload() override { ++unloads; }
    static void Reflect(engine::TypeBuilder<ReleasingContent>& t) { t.Base<engine::Behaviour>(); }
};

}  // namespace

// The template names its component by the text "ReleasingContent", so the type has to be
// registered before a load can create it.
REFLECT_TYPE(ReleasingContent);

namespace {

class ResourceMonoBehaviourTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        previous = engine::Assets::root();
        // The template has to exist under the temporary root before a test asks for
        // "templates/Boss", which is given without its extension.
        assets.Write("templates/Boss.json", R"({"name": "Boss", "components": [{"type": "ReleasingContent"}]})");
        engine::Assets::SetRoot(assets.path());
        // Clearing after the change of root keeps assets loaded under the old root from answering
        // requests under the new one.
        engine::Assets::Clear();
        // The static counter outlives each test, so it starts again from zero here.
        ReleasingContent::unloads = 0;
    }
    void TearDown() override {
        // The world goes first, while the temporary root is still set. The folder is a member, so
        // it outlasts this method.
        TestWorld::TearDown();
        engine::Assets::SetRoot(previous);
        engine::Assets::Clear();
    }
    testing_support::TempFolder assets{"resource-holder"};
    std::filesystem::path previous;
};

TEST_F(ResourceMonoBehaviourTest, GetOrLoadMakesOneInstanceAndUnloadReleasesAndForgetsIt) {
    ScriptableResource resource;
    resource.path = "templates/Boss";
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<ResourceMonoBehaviour>();
    holder->win = &resource;
    EXPECT_EQ(holder->Get<ReleasingContent>(), nullptr);  // nothing loaded by a plain Get
    ReleasingContent* first = holder->GetOrLoad<ReleasingContent>();
    ASSERT_NE(first, nullptr);
    // A second request returns the same pointer: the held instance is reused, not loaded again.
    EXPECT_EQ(holder->GetOrLoad<ReleasingContent>(), first);
    EXPECT_EQ(first->transform()->parent(), holder->transform());
    holder->Unload();
    // Unload on the holder calls the content's own Unload once. The second call below finds no
    // instance, so the count stays at 1.
    EXPECT_EQ(ReleasingContent::unloads, 1);
    EXPECT_EQ(holder->Get<ReleasingContent>(), nullptr);
    holder->Unload();  // nothing left to release
    EXPECT_EQ(ReleasingContent::unloads, 1);
}

TEST_F(ResourceMonoBehaviourTest, AMissingTemplateGivesNothing) {
    ScriptableResource resource;
    resource.path = "templates/Missing";
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<ResourceMonoBehaviour>();
    holder->win = &resource;
    // No such file was written to the temporary folder. The failed load returns null and leaves
    // the holder without an instance.
    EXPECT_EQ(holder->GetOrLoad<ReleasingContent>(), nullptr);
    EXPECT_EQ(holder->Instance(), nullptr);
}

}  // namespace
