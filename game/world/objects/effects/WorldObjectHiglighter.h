#pragma once
// Blinks outlines around every mesh below a target for a while, in real time (it runs while the
// game is paused). An entry point for events wired in the scene.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class WorldObjectHiglighter : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float blingEffectDuration = 0.0f;  // real seconds the highlight lasts at least
    float blinkTime = 0.0f;            // real seconds on, then as long off
    engine::Color color = engine::Color::white();
    float width = 0.05f;

    // true starts a highlight (one already running goes on too); false stops them all, outlines off.
    void Highlight(bool on);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<WorldObjectHiglighter>& t);

private:
    engine::Routine HighlightRoutine();
    void SetOutlines(bool on);

    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
};
