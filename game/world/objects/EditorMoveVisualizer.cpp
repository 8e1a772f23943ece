/*
 * Registers the colour and lifetime of the move drawing as reflected fields, without other
 * behaviour.
 */
#include "game/world/objects/EditorMoveVisualizer.h"

void EditorMoveVisualizer::Reflect(engine::TypeBuilder<EditorMoveVisualizer>& t) {
    t.Base<engine::Behaviour>()
        .Field("color", &EditorMoveVisualizer::color)
        .Field("lifetime", &EditorMoveVisualizer::lifetime);
}

REFLECT_TYPE(EditorMoveVisualizer);
