/*
 * Supplies the transform a health bar follows; the override counts only when it is switched on and
 * a root is set, otherwise the marker's own transform is used.
 */
#include "game/ui/hud/WorldUIBarAnchor.h"

engine::Transform* WorldUIBarAnchor::Root() const {
    if (overrideTransform && root) return root.get();
    return transform();
}

void WorldUIBarAnchor::Reflect(engine::TypeBuilder<WorldUIBarAnchor>& t) {
    t.Base<engine::Behaviour>()
        .Field("offset", &WorldUIBarAnchor::offset)
        .Field("overrideTransform", &WorldUIBarAnchor::overrideTransform)
        .Field("root", &WorldUIBarAnchor::root);
}

REFLECT_TYPE(WorldUIBarAnchor);
