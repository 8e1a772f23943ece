#pragma once
// Turns its renderer's coming into and leaving the view into editor-wired events.
#include "engine/runtime/Component.h"
#include "game/world/objects/SceneEvent.h"

namespace engine {
class Renderer;
}

class VisibilityNotifier : public engine::Behaviour {
public:
    SceneEvent OnVisible;
    SceneEvent OnInvisible;

    // Valid after the first enable.
    bool IsVisible() const { return isVisible; }

    void Awake() override;
    void OnEnable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    static void Reflect(engine::TypeBuilder<VisibilityNotifier>& t);

private:
    engine::Ref<engine::Renderer> renderer;
    bool isVisible = false;
};
