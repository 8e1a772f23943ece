/*
 * Keeps two forms of a material's values: named fields as read from data, and a property block by
 * id that the getters read. OnLoaded carries the first into the second.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

REFLECT_TYPE(Material);

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Base<ScriptableObject>()
        .Field("shader", &Material::shader_)
        .Field("color", &Material::color_)
        .Field("doubleSided", &Material::doubleSided_)
        .Field("floats", &Material::floats_)
        .Field("colors", &Material::colors_)
        .Field("vectors", &Material::vectors_);
}

// Without this, color() would read as clear rather than white until something set it.
Material::Material() { properties_.SetColor(Shader::ColorId(), color_); }

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->SetName(name() + " (Instance)");
    copy->shader_ = shader_;
    copy->color_ = color_;
    copy->doubleSided_ = doubleSided_;
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    copy->vectors_ = vectors_;
    // Brings along values set by id after loading, which the named maps do not hold.
    copy->properties_ = properties_;
    return copy;
}

void Material::SetColor(int id, Color value) {
    properties_.SetColor(id, value);
    // Keeps the reflected field in step with the block for the main colour.
    if (id == Shader::ColorId()) color_ = value;
}

void Material::OnLoaded() {
    properties_.SetColor(Shader::ColorId(), color_);
    for (const auto& [name, v] : floats_) properties_.SetFloat(name, v);
    // Runs after the main colour, so a "_Color" entry in the map wins, and SetColor updates color_
    // too.
    for (const auto& [name, v] : colors_) SetColor(name, v);
    for (const auto& [name, v] : vectors_) properties_.SetVector(name, v);
}

}  // namespace engine
