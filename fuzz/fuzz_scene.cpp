// A scene or template file as the loaders read it. The input is the template
// templates/fuzz/A (and its copy templates/fuzz/B) in an assets folder of its own, so it may
// include itself or the other; it is also built as a scene and as a plain object tree.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/World.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// Goes with the programme, at its exit.
const testing_support::TempFolder& Root() {
    static const testing_support::TempFolder root{"knife-fuzz-scene"};
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Assets::SetRoot(Root().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const engine::Json json = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return 0;
    engine::World::Reset();
    engine::Player::Get().Reset();
    Root().Write("templates/fuzz/A.json", std::string(text));
    Root().Write("templates/fuzz/B.json", std::string(text));
    std::vector<std::string> errors;
    engine::Scene* scene = engine::World::Get().CreateScene("Fuzz");
    engine::SceneLoader::BuildScene(json, scene, "fuzz.scene.json", &errors);
    (void)engine::SceneLoader::BuildObject(json, scene, "fuzz.json", &errors);
    (void)engine::Assets::LoadTemplate("templates/fuzz/A");
    engine::Player::Get().RunFrames(2, 1.0f / 60.0f);
    return 0;
}
