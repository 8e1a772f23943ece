/*
 * Holds the project's settings in one shared instance and fills them from JSON. Load starts from
 * the built-in defaults and overlays what the data gives, so a missing key keeps its default.
 * Later keys build on earlier ones: collision pairs are looked up by layer name, the main scene in
 * the scene table. LayerMask answers from the same instance.
 */
#include "engine/runtime/Project.h"

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Time.h"

namespace engine {

Project& Project::Get() {
    static Project project;
    return project;
}

Project::Project() { ResetToDefaults(); }

// Slots not named here, such as 3, hold an empty name, which counts as unnamed.
// Time::fixedDeltaTime is not touched; Load sets it.
void Project::ResetToDefaults() {
    layers_ = {};
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
    collisionMasks_.fill(0xFFFFFFFFu);
    tags_ = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    fixedDeltaTime_ = 0.02f;
    mainScene_.clear();
    scenes_.clear();
}

const std::string& Project::LayerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : none;
}

// The lowest index wins when names repeat. An empty name gives -1; without that check it would
// match the first unnamed slot.
int Project::LayerIndex(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && layers_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// Writes both halves so the matrix stays symmetric: switching off 4 and 5 clears bit 5 in row 4
// and bit 4 in row 5. Indices wrap at 32, so 33 means layer 1.
void Project::SetLayersCollide(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        if (collide) collisionMasks_[x & 31] |= 1u << (y & 31);
        else collisionMasks_[x & 31] &= ~(1u << (y & 31));
    };
    set(a, b);
    set(b, a);
}

std::string Project::ScenePath(std::string_view sceneName) const {
    auto it = scenes_.find(sceneName);
    return it == scenes_.end() ? std::string() : it->second;
}

// Unreadable data returns before anything changes. After that a reported error only makes the
// result false: the remaining keys are still applied.
bool Project::Load(const std::string& path) {
    auto data = Assets::ReadJson(path);
    if (!data) return false;
    ResetToDefaults();
    bool ok = true;
    auto fail = [&](const std::string& what) {
        Log::Error(Assets::FileOf(path).string() + ": " + what);
        ok = false;
    };
    if (auto it = data->find("layers"); it != data->end()) {
        // A list that is too long is refused whole. Entries that are not strings keep the default
        // name of their slot.
        if (!it->is_array() || it->size() > 32) fail("layers: expected an array of at most 32 names");
        else
            for (size_t i = 0; i < it->size(); ++i)
                if ((*it)[i].is_string()) layers_[i] = (*it)[i].get<std::string>();
    }
    if (auto it = data->find("ignoreLayerCollisions"); it != data->end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& pair = (*it)[i];
            int a = pair.is_array() && pair.size() == 2 && pair[0].is_string() ? LayerIndex(pair[0].get<std::string>()) : -1;
            int b = pair.is_array() && pair.size() == 2 && pair[1].is_string() ? LayerIndex(pair[1].get<std::string>()) : -1;
            if (a < 0 || b < 0) fail("ignoreLayerCollisions[" + std::to_string(i) + "]: unknown layer in " + pair.dump());
            else SetLayersCollide(a, b, false);
        }
    }
    // Added to the built-in tags, not replacing them.
    if (auto it = data->find("tags"); it != data->end() && it->is_array())
        for (const auto& t : *it)
            if (t.is_string()) tags_.push_back(t.get<std::string>());
    if (auto it = data->find("fixedDeltaTime"); it != data->end()) {
        if (it->is_number() && it->get<float>() > 0) fixedDeltaTime_ = it->get<float>();
        else fail("fixedDeltaTime: expected a positive number");
    }
    if (auto it = data->find("scenes"); it != data->end() && it->is_object())
        for (auto s = it->begin(); s != it->end(); ++s)
            if (s.value().is_string()) scenes_[s.key()] = s.value().get<std::string>();
    mainScene_ = data->value("mainScene", std::string());
    if (!mainScene_.empty() && ScenePath(mainScene_).empty()) fail("mainScene '" + mainScene_ + "' is not in scenes");
    Time::fixedDeltaTime = fixedDeltaTime_;
    return ok;
}

// Unknown names add no bit. With the default layers, Default and UI give 1 | 32 = 33.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
