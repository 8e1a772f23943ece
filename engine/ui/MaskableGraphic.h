#pragma once
// MaskableGraphic: a graphic that the masks above it clip (the default), or,
// with maskable off, one drawn whole over everything that clips its siblings.
// The base of images and of custom graphics that build their own mesh.
#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
public:
    bool maskable() const override { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

    static void Reflect(TypeBuilder<MaskableGraphic>& t);

private:
    bool maskable_ = true;
};

}  // namespace engine
