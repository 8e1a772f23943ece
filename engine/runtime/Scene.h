#pragma once
// Scene: a set of root objects loaded together. Objects of a dormant scene (the
// holders of templates) never receive lifecycle calls.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Live scenes run their objects; dormant ones only hold data.
    bool isLive() const { return live_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    bool IsValid() const { return handle_ != 0; }

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;

    std::string name_;
    std::string path_;
    int handle_ = 0;
    bool loaded_ = false;
    bool live_ = true;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
