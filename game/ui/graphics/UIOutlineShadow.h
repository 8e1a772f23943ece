#pragma once
// An outline of four diagonal copies plus two dropped below by shadowOffset:
// a text's outline with a drop shadow in one effect. On a text the distances
// are per 100 points of font size unless textAbsoluteValues is set.
#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/graphics/UICustomShadow.h"

class UIOutlineShadow : public UICustomShadow {
public:
    float shadowOffset = 0.0f;
    bool textAbsoluteValues = false;

    void Awake() override;
    void ModifyMesh(engine::VertexHelper& vh) override;

    static void Reflect(engine::TypeBuilder<UIOutlineShadow>& t);

private:
    engine::Ref<engine::Text> text;  // the text on this object, found when created
    static std::vector<engine::UIVertex> verts_;
};
