#pragma once
// Builds object trees from scene and template JSON:
//   {"name", "active", "layer" (index or name), "tag", "id",
//    "transform": {"position", "rotation" (Euler degrees), "scale"},
//    "components": [{"type": "Knife", "id": "...", <fields>}], "children": [...]}
// or a template instance {"template": "templates/X", <overrides>}.
// References {"ref": id} point into the same file; {"asset": path} to assets.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace engine {

class SceneLoader {
public:
    // Builds the roots of `data` ({"roots": [...]} or an array of objects) into `scene`,
    // then runs their lifecycle. Every error names `file` and the path inside it;
    // bad parts are skipped, never fatal.
    static bool BuildScene(const Json& data, Scene* scene, const std::string& file,
                           std::vector<std::string>* errors = nullptr);
    // One object tree (a template file) into `scene` without running its lifecycle.
    static GameObject* BuildObject(const Json& data, Scene* scene, const std::string& file,
                                   std::vector<std::string>* errors = nullptr);
};

}  // namespace engine
