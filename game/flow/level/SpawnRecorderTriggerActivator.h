#pragma once
// An area of the level: once the knife comes to rest inside it, the spawn history is cut down
// to that newest point, so later fallbacks and rewinds cannot lead back out of the area, and
// objectToActivate is switched on. With checkOnce only the first such point counts (until
// the component is enabled again).
#include "game/world/geometry/TransformPointData.h"
#include "game/world/triggers/AreaTriggerActivatorBase.h"

class SpawnsRecorder;

class SpawnRecorderTriggerActivator : public AreaTriggerActivatorBase {
public:
    bool checkOnce = false;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<SpawnRecorderTriggerActivator>& t);

private:
    void HandleAdded(TransformPointDataPtr point);

    engine::Ref<SpawnsRecorder> spawnsRecorder;  // injected
};
