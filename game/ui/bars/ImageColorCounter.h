#pragma once
// A count as a row of images: the first count in the active colour, the rest in the
// disabled one.
#include <vector>

#include "engine/core/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Image.h"

class ImageColorCounter : public engine::Behaviour {
public:
    engine::Color activeColor = engine::Color::white();
    engine::Color disableColor = engine::Color::gray();
    std::vector<engine::Ref<engine::Image>> images;

    void SetCount(int count);
    // Shows or hides the component's object.
    void SetActive(bool active);

    static void Reflect(engine::TypeBuilder<ImageColorCounter>& t);
};
