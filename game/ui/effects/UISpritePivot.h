#pragma once
// Keeps the rectangle's pivot on its image's sprite pivot, late in every frame.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/ui/effects/RectTransformBehaviour.h"

namespace engine {
class Image;
}

class UISpritePivot : public RectTransformBehaviour {
public:
    // The sprite's pivot as a 0..1 fraction of its rectangle; the rectangle's own pivot when the
    // image has no sprite. Without an image the component switches itself off.
    engine::Vector2 Pivot();

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<UISpritePivot>& t);

private:
    engine::Ref<engine::Image> image;
    bool looked = false;
};
