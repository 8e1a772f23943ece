#pragma once
// MaterialPropertyBlock: shader values that override a material's for one
// renderer, without making a copy of the material.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {


class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { Set(id, {value, 0.0f, 0.0f, 0.0f}); }
    void SetColor(int id, Color value) { Set(id, static_cast<Vector4>(value)); }
    void SetVector(int id, Vector4 value) { Set(id, value); }
    void SetTexture(int id, Texture* texture);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetTexture(std::string_view name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }

    // 0 / clear / zero / null when the block holds no such value.
    float GetFloat(int id) const { return GetVector(id).x; }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Vector4 GetVector(int id) const;
    Texture* GetTexture(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

    // Whether a float, colour or vector value is set for id.
    bool HasValue(int id) const;
    bool TryGetValue(int id, Vector4& out) const;
    bool HasTexture(int id) const;

    bool isEmpty() const { return values_.empty() && textures_.empty(); }
    void Clear();

private:
    void Set(int id, Vector4 value);
    // One store for floats, colours and vectors: a float lives in x.
    std::vector<std::pair<int, Vector4>> values_;
    std::vector<std::pair<int, Ref<Texture>>> textures_;
};

}  // namespace engine
