/*
 * Reads the renderer's visibility afresh on each call; a provider that resolves to null counts as
 * not visible.
 */
#include "game/world/triggers/VisibilityStatusProvider.h"

#include "engine/render/Renderer.h"

bool VisibilityStatusProvider::IsVisible() const {
    const engine::Renderer* r = provider.get();
    return r && r->isVisible();
}

void VisibilityStatusProvider::Reflect(engine::TypeBuilder<VisibilityStatusProvider>& t) {
    t.Base<engine::Behaviour>().Field("provider", &VisibilityStatusProvider::provider);
}

REFLECT_TYPE(VisibilityStatusProvider);
