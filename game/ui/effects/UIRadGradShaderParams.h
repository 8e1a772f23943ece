#pragma once
// Feeds a radial-gradient material its centre and scale, hardness and two colours. The graphic
// gets its own material, made from the gradient shader, when the component is created.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector4.h"
#include "engine/runtime/Component.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

class UIRadGradShaderParams : public engine::Behaviour {
public:
    std::string gradientShader;
    engine::Color colorA = engine::Color::white();
    engine::Color colorB{0.0f, 0.0f, 0.0f, 1.0f};
    float hardness = 0.5f;
    engine::Vector4 transformations{0.5f, 0.5f, 1.0f, 1.0f};  // centre x, y and scale x, y

    ~UIRadGradShaderParams() override;

    // Writes the values to the material the graphic renders with.
    void UpdateMaterial();
    // Gives the graphic a new material made from the gradient shader.
    void CreateMaterial();

    void Awake() override;
    void OnEnable() override { UpdateMaterial(); }

    static void Reflect(engine::TypeBuilder<UIRadGradShaderParams>& t);

private:
    engine::Ref<engine::Graphic> graphic;
    std::unique_ptr<engine::Material> material;
};
