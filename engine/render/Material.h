#pragma once
// Material: how a surface looks: a shading mode, the main colour "_Color", a main
// texture and named float / colour / vector values by id. Loaded from data as
// {"type": "Material", "color": [1, 0, 0, 1], "shader": "Unlit", "floats": {"_Glow": 0.5}}.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/ScriptableObject.h"

namespace engine {

class Texture;

class Material : public ScriptableObject {
public:
    Material();
    // A copy with the same values, for changes that only one renderer should see.
    std::unique_ptr<Material> Clone() const;

    Color color() const { return properties_.GetColor(Shader::ColorId()); }
    void SetColor(Color c) { SetColor(Shader::ColorId(), c); }
    Texture* mainTexture() const { return properties_.GetTexture(Shader::MainTexId()); }
    void SetMainTexture(Texture* texture) { SetTexture(Shader::MainTexId(), texture); }

    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    void SetColor(int id, Color value);
    void SetVector(int id, Vector4 value) { properties_.SetVector(id, value); }
    void SetTexture(int id, Texture* texture) { properties_.SetTexture(id, texture); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const { return properties_.GetFloat(id); }
    Color GetColor(int id) const { return properties_.GetColor(id); }
    Vector4 GetVector(int id) const { return properties_.GetVector(id); }
    Texture* GetTexture(int id) const { return properties_.GetTexture(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return properties_.HasValue(id) || properties_.HasTexture(id); }
    const MaterialPropertyBlock& properties() const { return properties_; }

    // "Lit" (the default: shaded by the directional light), "Toon" (lit in two bands) or "Unlit".
    const std::string& shader() const { return shader_; }
    void SetShader(std::string name) { shader_ = std::move(name); }
    bool lit() const { return shader_ != "Unlit"; }
    bool toon() const { return shader_ == "Toon"; }
    // Drawn from behind as well as from the front.
    bool doubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool value) { doubleSided_ = value; }

    void OnLoaded() override;
    static void Reflect(TypeBuilder<Material>& t);

private:
    // As read from data; OnLoaded turns them into values by id.
    std::string shader_ = "Lit";
    Color color_ = Color::white();
    bool doubleSided_ = false;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;

    MaterialPropertyBlock properties_;
};

}  // namespace engine
