#pragma once
// A box-shaped knife trigger, with an editor tool that fits it to its parent's box.
#include "game/knife/KnifeTrigger.h"

class KnifeBoxTrigger : public KnifeTrigger {
public:
    // Editor button: with a parent box and a box of its own, the trigger moves to the parent's
    // origin and takes the parent box's centre and size.
    void AlignTriggerWithParent();

    static void Reflect(engine::TypeBuilder<KnifeBoxTrigger>& t);
};
