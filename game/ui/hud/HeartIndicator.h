#pragma once
// One pooled heart of a row of lives: white when the life is left, else its disabled colour.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/core/PoolableBehaviour.h"

class HeartIndicator : public PoolableBehaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Color disabledColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);

    void SetActive(bool active);

    static void Reflect(engine::TypeBuilder<HeartIndicator>& t);
};
