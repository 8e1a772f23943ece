#pragma once
// RectMask2D: clips everything below this object to this object's rect, with no
// graphic of its own (the usual viewport of a scroll view).
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {
public:
    static void Reflect(TypeBuilder<RectMask2D>& t) { t.Base<UIBehaviour>(); }
};

}  // namespace engine
