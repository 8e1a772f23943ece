#pragma once
// Counts the frames it has been updated; the stand-in content of the main scene.
#include "engine/runtime/Component.h"

class FrameCounter : public engine::Behaviour {
public:
    void Update() override { ++frames; }
    int frames = 0;

    static void Reflect(engine::TypeBuilder<FrameCounter>& t) { t.Base<engine::Behaviour>(); }
};
