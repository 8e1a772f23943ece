#pragma once
// Marks where a stuck knife finishes the level.
#include "game/world/geometry/RectArea.h"

class FinishArea : public RectArea {
public:
    static void Reflect(engine::TypeBuilder<FinishArea>& t) { t.Base<RectArea>(); }
};
