#pragma once
// Keeps the shadow copies of a world text in step with it: the same text, and
// an alpha of alpha^10 so the shadows vanish well before the text does.
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/runtime/Component.h"

class TextMeshOutlineShadow : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TextMesh>> shadows;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<TextMeshOutlineShadow>& t);

private:
    engine::Ref<engine::TextMesh> textMesh;  // the text on this object
    std::string lastValue;
    float lastAlpha = 0.0f;
};
