#pragma once
// An area that switches an object on; the kinds of area decide when.
#include "engine/core/Object.h"
#include "game/world/geometry/RectArea.h"
#include "game/world/objects/ActivatableObject.h"

class AreaTriggerActivatorBase : public RectArea {
public:
    engine::Ref<ActivatableObject> objectToActivate;

    static void Reflect(engine::TypeBuilder<AreaTriggerActivatorBase>& t) {
        t.Base<RectArea>().Field("objectToActivate", &AreaTriggerActivatorBase::objectToActivate);
    }
};
