#pragma once
// A dotted line: markers spread at least minStep apart from a start rectangle towards an end
// rectangle; markers that would pass the end are hidden (scaled to 0).
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

namespace engine {
class RectTransform;
}

class RectransformsLine : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> startPoint;
    engine::Ref<engine::RectTransform> endPoint;
    std::vector<engine::Ref<engine::RectTransform>> points;  // the markers
    float startOffset = 0.0f;  // canvas units
    float endOffset = 0.0f;
    float minStep = 0.0f;
    bool update = false;  // redraw late in every frame

    void Redraw();

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<RectransformsLine>& t);
};
