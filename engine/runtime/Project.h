#pragma once
// Project data (assets/project.json): layer names and the layer collision
// matrix, tags, the fixed time step, the scenes that can be loaded by name.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Project {
public:
    static Project& Get();

    // Reads project.json from the assets folder; false (with the error logged) on bad data.
    bool Load(const std::string& assetsRelativePath = "project.json");
    void ResetToDefaults();

    const std::string& LayerName(int layer) const;
    int LayerIndex(std::string_view name) const;  // -1 when unknown
    bool LayersCollide(int a, int b) const { return (collisionMasks_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t CollisionMask(int layer) const { return collisionMasks_[layer & 31]; }

    const std::vector<std::string>& tags() const { return tags_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    const std::string& mainScene() const { return mainScene_; }
    // The scene file (relative to the assets folder) for a scene name; empty when unknown.
    std::string ScenePath(std::string_view sceneName) const;
    const std::map<std::string, std::string, std::less<>>& scenes() const { return scenes_; }
    void AddScene(std::string name, std::string path) { scenes_[std::move(name)] = std::move(path); }

private:
    Project();
    std::array<std::string, 32> layers_;
    std::array<uint32_t, 32> collisionMasks_;
    std::vector<std::string> tags_;
    float fixedDeltaTime_ = 0.02f;
    std::string mainScene_;
    std::map<std::string, std::string, std::less<>> scenes_;
};

// Layer masks by name, as data and code name them.
struct LayerMask {
    static int NameToLayer(std::string_view name) { return Project::Get().LayerIndex(name); }
    static const std::string& LayerToName(int layer) { return Project::Get().LayerName(layer); }
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

}  // namespace engine
