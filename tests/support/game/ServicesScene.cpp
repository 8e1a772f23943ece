/*
 * Builds an inactive object whose container comes first, filled with the service names found in
 * the main scene's JSON. Register and PlainServices adjust that container and return the scene for
 * chaining; both belong before Wake, which switches the object on.
 */
#include "tests/support/game/ServicesScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/JsonUtility.h"

namespace testing_support {

namespace {

// From the source tree's assets, whatever root a test has set.
std::vector<std::string> ReadMainPlainServices() {
    const std::filesystem::path file = engine::Assets::DefaultRoot() / "scenes" / "Main.scene.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto data = engine::JsonUtility::Parse(text.str(), &error);
    // Reading through rdbuf leaves the stream's state alone, so a false stream here means the file
    // did not open; otherwise the parser's error is reported.
    if (!data) throw std::runtime_error(file.string() + ": " + (in ? error : "file not found"));
    // Looks only at components directly on the roots and takes the first DIContainer; one without
    // plainServices yields an empty list.
    for (const auto& root : data->at("roots"))
        for (const auto& component : root.value("components", engine::Json::array()))
            if (component.value("type", "") == "DIContainer")
                return component.value("plainServices", std::vector<std::string>{});
    throw std::runtime_error(file.string() + ": no DIContainer among the roots");
}

}  // namespace

ServicesScene::ServicesScene(const std::string& name, engine::Scene* scene) {
    object_ = engine::GameObject::Create(name, scene);
    // Switched off before any component is added, so that none wakes until Wake.
    object_->SetActive(false);
    container_ = object_->AddComponent<DIContainer>();
    container_->plainServices = MainPlainServices();
}

ServicesScene& ServicesScene::Register(engine::ScriptableObject* asset) {
    container_->registeredScriptableObjects.emplace_back(asset);
    return *this;
}

ServicesScene& ServicesScene::PlainServices(std::vector<std::string> names) {
    container_->plainServices = std::move(names);
    return *this;
}

DIContainer* ServicesScene::Wake() {
    object_->SetActive(true);
    return container_;
}

const std::vector<std::string>& ServicesScene::MainPlainServices() {
    // Read once per process. If reading throws, the static stays unset and the next call tries
    // again.
    static const std::vector<std::string> names = ReadMainPlainServices();
    return names;
}

}  // namespace testing_support
