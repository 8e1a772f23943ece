#pragma once
// Assets: JSON data under the assets folder, loaded by path and by folder and
// cached. Tuning assets are ScriptableObjects named after their file; templates
// are object trees kept in the dormant scene and copied with Instantiate.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/ScriptableObject.h"

namespace engine {

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // The source tree's assets folder, where a build looks when no other root is set.
    static std::filesystem::path DefaultRoot();
    // Drops every cached asset (tests, and the world reset).
    static void Clear();
    // Destroys the cached templates nothing holds a handle to any more (no Ref to the template
    // or to any object or component inside it, from tuning assets, scenes, pools or other
    // templates); the next load reads them from disk again. Tuning assets stay: callers keep
    // plain pointers to them.
    static void UnloadUnusedAssets();

    // The file of an asset path: "tuning/knives/Default" -> <root>/tuning/knives/Default.json.
    static std::filesystem::path FileOf(std::string_view path);
    static bool Exists(std::string_view path);
    // Parsed JSON of a file under the root; nullopt when missing or bad, with the error
    // given back in `error`, or logged when `error` is null. The same holds for the loads below.
    static std::optional<Json> ReadJson(std::string_view path, std::string* error = nullptr);

    // Reads a file that is not JSON (an image) for assets whose path ends in `extension`
    // (".png"); registered by the platform layer and the test main, as decoding needs
    // libraries the runtime does not link. The loader returns the asset, or on a missing or
    // bad file sets `error` and returns a visible stand-in (or null). Null removes the loader.
    using FileLoader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string& error)>;
    static void SetFileLoader(const std::string& extension, FileLoader loader);

    // A tuning asset or a template (GameObject) by path; null with one clear error when missing or bad.
    // A file with a registered loader ("icons/play.svg") is read by it: when the file is bad the
    // stand-in comes back with the error, and each later load of that path gives the error again.
    static Object* Load(std::string_view path, std::type_index expected = typeid(Object), std::string* error = nullptr);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, typeid(T)));
    }
    static GameObject* LoadTemplate(std::string_view path, std::string* error = nullptr);
    // Every asset of type T in a folder (not recursive), ordered by file name.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (const auto& p : ListFolder(folder))
            if (auto* t = dynamic_cast<T*>(Load(p, typeid(T)))) out.push_back(t);
        return out;
    }
    // Asset paths (without extension) of the JSON files in a folder, sorted.
    static std::vector<std::string> ListFolder(std::string_view folder);
    // The asset path an object was loaded from; empty for objects not loaded as assets.
    static std::string PathOf(const Object* asset);
};

}  // namespace engine
