#pragma once
// Shader: property names as stable ids, and global shader values every material
// sees (the light direction, ambient light, game-wide tints).
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"

namespace engine {

class Shader {
public:
    // The same name always gives the same id, for the whole run.
    static int PropertyToID(std::string_view name);
    // The name of an id, empty for an unknown one.
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalColor(PropertyToID(name), value); }
    static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }

    // 0 / clear / zero when the global was never set.
    static float GetGlobalFloat(int id);
    static Color GetGlobalColor(int id);
    static Vector4 GetGlobalVector(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static bool HasGlobal(int id);
    // Forgets every global value (ids stay); the world reset does it.
    static void ClearGlobals();

    // Ids the renderers use.
    static int ColorId();             // "_Color"
    static int MainTexId();           // "_MainTex"
    static int LightDirectionId();    // "_LightDirection": the direction the light travels
    static int LightColorId();        // "_LightColor"
    static int AmbientLightId();      // "_AmbientLight"
};

}  // namespace engine
