// Scene files with names, tags, ids and rotations of the wrong kind: reported by file and path, the rest built.
#include "engine/runtime/SceneLoader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class SceneLoaderTest : public testing_support::TestWorld {};

TEST_F(SceneLoaderTest, ATextFieldOfTheWrongKindIsReportedAndTheObjectStillBuilt) {
    struct Case {
        const char* node;
        const char* error;
    };
    // The broken node is put at roots[0], so every expected path starts there; the component case
    // shows the path going down through array indexes as well as keys. In the last case a key that
    // is present with null counts as the wrong kind, not as a field left out.
    const Case cases[] = {
        {R"({"name": 0})", "Bad.scene.json: roots[0].name: expected a string, got 0"},
        {R"({"name": "Kept", "tag": ["x"]})", "Bad.scene.json: roots[0].tag: expected a string, got [\"x\"]"},
        {R"({"name": "Kept", "id": 7})", "Bad.scene.json: roots[0].id: expected a string, got 7"},
        {R"({"name": "Kept", "components": [{"type": "BoxCollider", "id": false}]})",
         "Bad.scene.json: roots[0].components[0].id: expected a string, got false"},
        {R"({"name": "Kept", "transform": {"rotation": {"x": "a", "w": 1}}})",
         "Bad.scene.json: roots[0].transform.rotation.x: expected a number, got \"a\""},
        {R"({"name": "Kept", "transform": {"rotation": {"z": null}}})",
         "Bad.scene.json: roots[0].transform.rotation.z: expected a number, got null"},
    };
    for (const Case& c : cases) {
        World::Reset();
        const Json data = Json::parse(std::string(R"({"roots": [)") + c.node + R"(, {"name": "Next"}]})");
        std::vector<std::string> errors;
        Scene* scene = World::Get().CreateScene("Bad");
        // One bad field makes the result false, yet the checks below find both roots: false means
        // that something was reported, not that nothing was built.
        EXPECT_FALSE(SceneLoader::BuildScene(data, scene, "Bad.scene.json", &errors)) << c.node;
        // Exactly one error: a bad field must not set off follow-up reports. The assertion also
        // guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.node;
        EXPECT_EQ(errors[0], c.error);
        const auto roots = scene->GetRootGameObjects();
        ASSERT_EQ(roots.size(), 2u) << c.node;
        EXPECT_EQ(roots[1]->name(), "Next") << c.node;
    }
}

}  // namespace
}  // namespace engine
