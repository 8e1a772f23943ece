/*
 * Blinks an outline on the mesh renderers under the target for a set real time. Awake gathers the
 * renderers once, so ones added later are not included; the routine then switches their outlines
 * on and off, creating them when first needed.
 */
#include "game/world/objects/effects/WorldObjectHiglighter.h"

#include "engine/render/MeshOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

void WorldObjectHiglighter::Awake() {
    if (engine::GameObject* root = target.get())
        for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
            meshRenderers.emplace_back(r);
}

void WorldObjectHiglighter::Highlight(bool on) {
    if (on) {
        StartRoutine(HighlightRoutine());
        return;
    }
    // The routine must stop before the outlines go off, or it could switch them on again.
    StopAllRoutines();
    SetOutlines(false);
}

engine::Routine WorldObjectHiglighter::HighlightRoutine() {
    // Real time keeps the blink going while game time is paused or slowed.
    const double start = engine::Time::realtimeSinceStartup;
    // The length is checked after a whole blink, so at least one is shown. With a blink time of
    // 0.2 and a duration of 1, blinks start near 0, 0.4 and 0.8, ending near 1.2.
    do {
        SetOutlines(true);
        co_await engine::WaitForSecondsRealtime(blinkTime);
        SetOutlines(false);
        co_await engine::WaitForSecondsRealtime(blinkTime);
        // A zero blink time still waits a frame per blink, so the loop cannot spin in one frame.
        if (blinkTime <= 0.0f) co_await engine::NextFrame();
    } while (engine::Time::realtimeSinceStartup - start < blingEffectDuration);
}

void WorldObjectHiglighter::SetOutlines(bool on) {
    for (const auto& ref : meshRenderers) {
        engine::MeshRenderer* r = ref.get();
        if (!r) continue;
        auto* outline = r->gameObject()->GetComponent<engine::MeshOutline>();
        if (!outline) {
            // Switching off does not create an outline just to disable it.
            if (!on) continue;
            outline = r->gameObject()->AddComponent<engine::MeshOutline>();
            outline->SetOutlineMode(engine::OutlineMode::OutlineAll);
            // Colour and width are set on creation, so later changes to these fields do not reach
            // existing outlines.
            outline->SetOutlineColor(color);
            outline->SetOutlineWidth(width);
        }
        outline->SetEnabled(on);
    }
}

void WorldObjectHiglighter::Reflect(engine::TypeBuilder<WorldObjectHiglighter>& t) {
    t.Base<engine::Behaviour>()
        .Field("target", &WorldObjectHiglighter::target)
        .Field("blingEffectDuration", &WorldObjectHiglighter::blingEffectDuration)
        .Field("blinkTime", &WorldObjectHiglighter::blinkTime)
        .Field("color", &WorldObjectHiglighter::color)
        .Field("width", &WorldObjectHiglighter::width);
}

REFLECT_TYPE(WorldObjectHiglighter);
