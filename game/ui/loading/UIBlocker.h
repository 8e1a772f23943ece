#pragma once
// Put on a user-interface element at run time: tints its graphics and makes them ignore touches
// until the component is disabled, which restores them and removes the component.
#include <vector>

#include "engine/core/Color.h"
#include "engine/runtime/Component.h"

namespace engine {
class Graphic;
}

class UIBlocker : public engine::Behaviour {
public:
    // What a graphic looked like before the first block.
    struct GraphicsBlockerData {
        engine::Color color;
        bool raycastTarget = true;
    };

    // The tint of the blocked element.
    engine::Color color = engine::Color::white();

    // Tints the element's graphics by color component by component and switches their touches
    // off; the graphics are those active at the first block. With none the blocker removes itself.
    void Block(engine::Color tint);

    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIBlocker>& t);

private:
    struct Entry {
        engine::Ref<engine::Graphic> graphic;
        GraphicsBlockerData data;
    };
    void Redraw();

    std::vector<Entry> graphicsData;  // in the order found; filled at the first block
    bool collected_ = false;
};
