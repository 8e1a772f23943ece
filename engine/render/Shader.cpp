/*
 * Gives each property name a small integer id and stores global shader values under those ids. The
 * name table only grows, so ids outlive a world reset, while the values are cleared by it. The
 * typed setters and getters convert to and from the shared Vector4 form.
 */
#include "engine/render/Shader.h"

#include <unordered_map>
#include <vector>

#include "engine/runtime/World.h"

namespace engine {
namespace {

struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// One store for every kind: a float lives in x, a colour as r, g, b, a.
std::unordered_map<int, Vector4>& Globals() {
    static std::unordered_map<int, Vector4> globals;
    return globals;
}

[[maybe_unused]] const bool resetHook = [] {
    World::AddResetHook([] { Shader::ClearGlobals(); });
    return true;
}();

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    // The id is the name's index in names, 0 for the first and 1 for the next, so entries must
    // never be removed or reordered.
    int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const auto& names = Names().names;
    // The reference points into a vector that PropertyToID may grow, so it should not be held
    // while new names are added.
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(int id, float value) { Globals()[id] = {value, 0.0f, 0.0f, 0.0f}; }

void Shader::SetGlobalColor(int id, Color value) { Globals()[id] = static_cast<Vector4>(value); }

void Shader::SetGlobalVector(int id, Vector4 value) { Globals()[id] = value; }

float Shader::GetGlobalFloat(int id) { return GetGlobalVector(id).x; }

Color Shader::GetGlobalColor(int id) { return Color(GetGlobalVector(id)); }

Vector4 Shader::GetGlobalVector(int id) {
    auto it = Globals().find(id);
    // Looked up with find, so reading adds no entry; HasGlobal tells an unset value from a stored
    // zero.
    return it == Globals().end() ? Vector4::zero() : it->second;
}

bool Shader::HasGlobal(int id) { return Globals().count(id) != 0; }

void Shader::ClearGlobals() { Globals().clear(); }

int Shader::ColorId() {
    // Looked up once and kept, which works because ids never change during a run.
    static const int id = PropertyToID("_Color");
    return id;
}

int Shader::MainTexId() {
    static const int id = PropertyToID("_MainTex");
    return id;
}

int Shader::LightDirectionId() {
    static const int id = PropertyToID("_LightDirection");
    return id;
}

int Shader::LightColorId() {
    static const int id = PropertyToID("_LightColor");
    return id;
}

int Shader::AmbientLightId() {
    static const int id = PropertyToID("_AmbientLight");
    return id;
}

}  // namespace engine
